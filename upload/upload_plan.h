#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card_kind.h"
#include "link_parameters.h"
#include "link_setting_rules.h"
#include "result.h"

namespace glyphfeed {

// What --upload was given; every value left out comes from the stored settings.
struct UploadRequest {
    std::vector<LinkPort> ports;  // a COM number to look up in the port map, or a device named directly
    std::optional<int> cardType;  // the stored code: 64 (A) or 80 (B)
    std::optional<int> baudRate;
    std::optional<std::vector<int>> cardNumbers;
};

// One serial line of an upload.
struct PlannedLine {
    std::string name;  // "COM3", or the device when it was named directly
    LinkPort port;
};

// Everything an upload does, decided and checked before any port is opened: the window's is the
// stored settings, one line and one card.
struct UploadPlan {
    int cardType = LinkSettings{}.cardType;
    int baudRate = LinkSettings{}.baudRate;
    std::vector<PlannedLine> lines;
    std::vector<int> cardNumbers;  // the cards on every line, in this order
    std::string fontPath;

    // What the link opens with for card `cardNumber` on line `line`, as it is.
    LinkParameters parametersFor(std::size_t line, int cardNumber) const;
};

// Why an upload cannot be planned: a stored value the run would use is invalid (kUnreadableStoredValue
// when its text was too long to read), the port map names no device path for a COM number the run
// would use, or two ports are the same device.
struct PlanFailure {
    enum class What { InvalidStoredValue, InvalidPortMapEntry, SamePort };
    enum class Setting { CardType, Rate, CardNumber, Port };
    What what = What::InvalidStoredValue;
    Setting setting = Setting::CardType;  // with InvalidStoredValue
    int value = 0;                        // with InvalidStoredValue; with InvalidPortMapEntry the COM number
    std::string firstLine;                // with SamePort: the lines' names ("COM1", "/dev/ttyUSB0")
    std::string secondLine;
    std::string device;                   // with SamePort the device they share; with InvalidPortMapEntry the entry
};

// The one check of an upload's settings: each value given on the command line for this run, the
// stored one for the rest, each as the link takes it. A COM number stands for its line of the stored
// port map, which must be a device path, or for the system's own device.
Result<UploadPlan, PlanFailure> planUpload(const UploadRequest& request, const std::optional<std::string>& file,
                                           const StoredLinkSettings& stored);

}  // namespace glyphfeed
