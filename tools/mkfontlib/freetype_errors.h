#pragma once

#include <string>

namespace glyphfeed {

// FreeType's own text for one of its error codes ("invalid file format"), as Debian's FreeType is
// built without its error strings.
std::string freeTypeErrorText(int error);

}  // namespace glyphfeed
