#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "card_facts.h"
#include "com_ports.h"
#include "settings_failure.h"

namespace glyphfeed {

// How the four stored link values are read, whoever stores them (a settings file through QSettings
// on Linux, the registry on Windows), without Qt.

inline constexpr char kCardTypeName[] = "CardType";
inline constexpr char kCommPortName[] = "CommPort";
inline constexpr char kBaudRateName[] = "BaudRate";
inline constexpr char kCardNumberName[] = "Number";

// The number a stored value's text stands for: `defaultValue` when there is no text;
// kUnreadableStoredValue, invalid for every setting, when it does not fit the 20-byte buffer with
// its terminator; otherwise the decimal number at its start (leading blanks and a sign accepted,
// reading stops at the first non-digit, no digits give 0, a number beyond the range of int stops at
// its limit, which below 0 is -INT_MAX, so that no text short enough to read gives
// kUnreadableStoredValue).
int storedNumber(std::optional<std::string_view> text, int defaultValue);

// Reads one stored value as a number, or gives `defaultValue` when it is missing or unreadable.
using StoredNumberReader = std::function<int(const char* name, int defaultValue)>;

// The four link settings, each missing value at the default of LinkSettings.
LinkSettings readLinkSettings(const StoredNumberReader& read);

// The link settings as stored, wherever they are kept: what every upload and the settings dialog start
// from, before anything is checked.
struct StoredLinkSettings {
    // Each missing value at its default; a value too long to read is kUnreadableStoredValue.
    LinkSettings settings;
    // Each COM number's line of the group [Ports]; none where COMn is the system's own name (Windows).
    PortMapLines portMap;
    // Why the settings could not be read, when they could not: every value is then at its default.
    std::optional<SettingsFailure> failure;
};

}  // namespace glyphfeed
