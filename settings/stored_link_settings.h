#pragma once

#include "card_facts.h"
#include "link_setting_rules.h"
#include "result.h"
#include "settings_failure.h"

// Reads the link settings of the current user, each missing or unreadable value at its default.
LinkSettings loadLinkSettings();
// Writes the four values; fails when they could not be stored.
Status<SettingsFailure> storeLinkSettings(const LinkSettings& settings);
