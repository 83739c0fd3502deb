#pragma once

#include <string>

#include "user_settings.h"

namespace glyphfeed {

// The name of the settings file that holds fontpush's link settings and its port map.
inline constexpr const char* kLinkSettingsFile = kUserSettingsFile;

// Where that file is, for a message that tells the user where to look.
std::string linkSettingsFilePath();

}  // namespace glyphfeed
