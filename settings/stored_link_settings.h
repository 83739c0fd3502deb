#pragma once

#include <optional>
#include <vector>

#include "card_facts.h"
#include "link_parameters.h"
#include "link_setting_rules.h"
#include "result.h"
#include "settings_failure.h"

namespace glyphfeed {

// The link settings of the current user as loaded.
struct LoadedLinkSettings {
    // Each missing value at its default; a value too long to read is kUnreadableStoredValue.
    LinkSettings settings;
    // Why the file could not be read, when it could not: every value is then at its default.
    std::optional<SettingsFailure> failure;
};

// Reads the link settings of the current user. Never waits: a settings file that is no regular file
// (a FIFO) is not opened, and gives the defaults with the reason.
LoadedLinkSettings loadLinkSettings();

// What "确定" in the settings dialog stores.
struct LinkSettingsChange {
    LinkSettings settings;
    // False when no port was chosen: "CommPort" then keeps what it holds, whatever that is.
    bool portChosen = true;
    // Lines of the group "Ports" to store: COMn=device, an empty device removing the line.
    std::vector<LinkPort> portMap = {};
};

// Writes the values and the port map's lines in one go; fails when they could not be stored, and
// then nothing of them is.
Status<SettingsFailure> storeLinkSettings(const LinkSettingsChange& change);

}  // namespace glyphfeed
