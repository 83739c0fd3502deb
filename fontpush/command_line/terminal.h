#pragma once

#include <cstdio>

namespace glyphfeed {

// Whether the stream writes to a terminal, where a line can be redrawn in place.
bool isTerminal(std::FILE* stream);
// The terminal's width in columns now; 0 when it cannot be told.
int terminalColumns(std::FILE* stream);

}  // namespace glyphfeed
