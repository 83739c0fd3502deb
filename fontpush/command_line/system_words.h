#pragma once

#include <string>
#include <string_view>

namespace glyphfeed {

// What fontpush's command line says differently on each system: whether COMn can be mapped to another device, where the settings are kept and what stops an
// upload. In system_words_posix.cpp and system_words_win.cpp; the devices' examples are
// exampleComDevice()'s.

// Why COMn cannot stand for another device (the group [Ports], --map): on Windows COMn is the
// system's own name. Null where it can (Linux).
const char* noPortMapReason();

// --help: where the settings are kept, a sentence with its line end.
std::string settingsPlaceHelp();
// --help of --map.
const char* mapHelp();
// --help: what stops every upload at once, the start of a sentence that goes on "立即停止全部发送":
// "Ctrl+C (SIGINT), SIGTERM 或终端断开 (SIGHUP) ".
const char* stopHelp();
// --help: the exit statuses of a stop, a line of the table with its line end.
const char* stopStatusHelp();

}  // namespace glyphfeed
