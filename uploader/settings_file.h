#pragma once

#include "user_settings.h"

// The name of the settings file that holds fontpush's link settings and its port map.
inline constexpr const char* kLinkSettingsFile = ui::kUserSettingsFile;

using ui::openUserSettingsFile;
