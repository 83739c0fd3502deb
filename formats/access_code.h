#pragma once

#include <string_view>

namespace glyphfeed {

// The 16 decimal digits the card requires in the closing command; a setting of the build.
std::string_view closingAccessCode();

// True for exactly 16 decimal digits, the only form the card accepts.
bool isAccessCode(std::string_view text);

}  // namespace glyphfeed
