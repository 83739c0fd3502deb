#pragma once

#include "font_failure.h"

#include <string>

namespace glyphfeed {

// The failure in the words the user reads, without the program's name: "FILE:LINE: ..." for a line
// of a .hex font, "FILE: ..." for a file, the words alone for a family that was not found.
std::string fontFailureText(const std::string& file, const FontFailure& failure);

}  // namespace glyphfeed
