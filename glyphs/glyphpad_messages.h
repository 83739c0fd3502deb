#pragma once

#include <string>

#include "font_library_file.h"
#include "typed_character.h"

namespace glyphfeed {

// The words glyphpad shows in its window and writes to standard error, each written once.
namespace messages {

// Why the library could not be used, without its path: "无法打开: No such file or directory".
std::string libraryFailureReason(const GlyphFileFailure& failure);
// Standard error: "glyphpad: hz16.lib: 无法打开: No such file or directory".
std::string libraryFailureLine(const GlyphFileFailure& failure);
// The main text of the message about a library that cannot be used; the reason goes beneath it.
std::string unusableLibraryText(const std::string& path);

// The status line's first line, about the character typed: "国: GB 码 B9FA, 第 3290 槽" for one
// with a slot of its own (and a word that it is not in GB2312, as 獊), "犪: GB 码 A0E1" for one
// without, empty for no single character.
std::string characterLine(const TypedCharacter& typed);
// Why the character typed has no glyph.
std::string noGlyphReason(NoGlyph reason);

// The status line's second line, what has just happened.
inline constexpr char kLoaded[] = "已读出";
inline constexpr char kModified[] = "未保存的修改";
inline constexpr char kSaved[] = "已保存";
std::string saveFailed(const GlyphFileFailure& failure);

// The status line without a library, and with one before the first character.
inline constexpr char kNoLibrary[] = "没有打开汉字库";
inline constexpr char kHowToOpen[] = "按 Ctrl+O 打开汉字库文件";
std::string libraryLine(const std::string& path);
inline constexpr char kHowToStart[] = "输入一个字符, 按 Enter";

}  // namespace messages

}  // namespace glyphfeed
