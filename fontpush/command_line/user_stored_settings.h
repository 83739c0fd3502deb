#pragma once

#include <cstdio>

#include "stored_settings.h"

namespace glyphfeed {

// The user's settings file through QSettings (settings/): the link settings, the [Ports] map and --map.

// What fontpush's command line reads from the settings file.
StoredSettings userStoredSettings();

// --map COMn=DEVICE: stores the line of the port map; 0 when stored, 1 with the reason on `err` when
// the settings file cannot be read or written.
int runMapPort(const LinkPort& assignment, std::FILE* out, std::FILE* err);

}  // namespace glyphfeed
