#pragma once

#include "replace_file.h"

#include <string>

namespace glyphfeed {

// A failure to replace a file in the words the user reads, without the program's name:
// "无法写入 hz16.lib: No space left on device".
std::string replaceFailureText(const ReplaceFailure& failure);

}  // namespace glyphfeed
