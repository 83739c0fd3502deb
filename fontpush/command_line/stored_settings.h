#pragma once

#include <cstdio>
#include <functional>
#include <string>

#include "card_facts.h"
#include "link_parameters.h"
#include "serial_port.h"

namespace glyphfeed {

// The user's stored settings as fontpush's command line reads them. The program's main gives its
// system's own: the settings file with its [Ports] map on Linux (QSettings), the registry on
// Windows. Left as they are, they stand for nothing stored: the defaults, and COMn as the system
// names it.
// The four values as stored, and why they could not be read when they could not (the defaults then
// stand in), in the user's words.
struct StoredLinkSettings {
    LinkSettings settings;
    std::string problem;  // empty when they were read
};

struct StoredSettings {
    std::function<StoredLinkSettings()> linkSettings = [] { return StoredLinkSettings{}; };
    // The device of COMn.
    std::function<std::string(int comNumber)> deviceForCom = &defaultComDevice;
    // The file whose [Ports] map names COMn's device, for the advice after a port that is missing;
    // empty where COMn is the system's own name.
    std::string portMapFile;
    // --map COMn=DEVICE: stores the line of the port map and returns the exit status. Only where the
    // system has a port map (see noPortMapReason()).
    std::function<int(const LinkPort& assignment, std::FILE* out, std::FILE* err)> mapPort;
};

}  // namespace glyphfeed
