#pragma once

#include <string>

namespace glyphfeed {

// The system's own words for one of its error codes: errno on Linux (strerror), GetLastError() on
// Windows (FormatMessageW, followed by the number, "... (error 2)"). In system_error_posix.cpp and
// system_error_win.cpp.
std::string systemErrorText(int code);

}  // namespace glyphfeed
