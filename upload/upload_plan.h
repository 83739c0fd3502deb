#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "card_kind.h"
#include "link_parameters.h"
#include "card_facts.h"

// What --upload was given; every value left out comes from the stored settings.
struct UploadRequest {
    std::vector<LinkPort> ports;  // a COM number to look up in the port map, or a device named directly
    std::optional<int> cardType;  // the stored code: 64 (A) or 80 (B)
    std::optional<int> baudRate;
    std::optional<std::vector<int>> cardNumbers;
};

// One serial line of a command-line upload.
struct PlannedLine {
    std::string name;  // "COM3", or the device when it was named directly
    LinkPort port;
};

// Everything a command-line upload does, decided before any port is opened.
struct UploadPlan {
    int cardType = static_cast<int>(CardKind::CardA);
    int baudRate = 28800;
    std::vector<PlannedLine> lines;
    std::vector<int> cardNumbers;  // the cards on every line, in this order
    std::string fontPath;

    // The settings the link opens with for card `cardNumber`.
    LinkSettings settingsFor(int cardNumber) const;
};

// Each value given on the command line for this run, the stored one for the rest. None, with the
// reason, when a stored value the run would use is invalid, or when two ports are the same device.
std::optional<UploadPlan> planUpload(const UploadRequest& request, const std::optional<std::string>& file,
                                     const LinkSettings& stored,
                                     const std::function<std::string(int comNumber)>& deviceForCom,
                                     std::string& reason);
