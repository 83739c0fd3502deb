#pragma once

#include "replace_file.h"

#include <string>

namespace glyphfeed {

// A failure to replace a file in the words the user reads, without the program's name:
// "无法写入 hz16.lib: No space left on device".
std::string replaceFailureText(const ReplaceFailure& failure);

// What was done with a temporary file an earlier, killed run left: "已删除上次中断的写入留下的临时文件：PATH".
std::string staleTemporaryRemovedText(const std::string& path);

}  // namespace glyphfeed
