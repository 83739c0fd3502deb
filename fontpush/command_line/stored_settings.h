#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "com_ports.h"
#include "link_setting_rules.h"

namespace glyphfeed {

// The user's stored settings as fontpush's command line reads them. The program's main gives its
// system's own: the settings file with its [Ports] map on Linux (QSettings), the registry on
// Windows. Left as they are, they stand for nothing stored: the defaults, and COMn as the system
// names it.
struct StoredSettings {
    // The four values and the port map, read at once.
    std::function<StoredLinkSettings()> read = [] { return StoredLinkSettings{}; };
    // The file whose [Ports] map names COMn's device, for the advice after a port that is missing;
    // empty where COMn is the system's own name.
    std::string portMapFile;
    // --map COMn=DEVICE: stores the line of the port map and returns the exit status. Only where the
    // system has a port map (see noPortMapReason()).
    std::function<int(const LinkPort& assignment, std::FILE* out, std::FILE* err)> mapPort;
};

}  // namespace glyphfeed
