#pragma once

#include <cstdio>
#include <string_view>

namespace glyphfeed {

// Every line a command line prints goes through here. The text is UTF-8. On Linux it is written as
// it is. On Windows a console gets it as UTF-16 (WriteConsoleW), so that it shows whatever the
// console's code page, and the two sequences a progress display redraws with, ESC [ n A (cursor up
// n lines) and ESC [ K (erase to the end of the line), are carried out through the console's own
// functions, which every Windows console has; a file or a pipe gets the UTF-8 bytes.
// In console_text_posix.cpp and console_text_win.cpp.
void writeText(std::FILE* stream, std::string_view text);

}  // namespace glyphfeed
