#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphfeed {

// UTF-8, the text of the portable code, and UTF-16, the text of the Windows API that takes paths and
// gives messages. For the Windows files only; in utf16_text_win.cpp.

// What is not valid UTF-8 becomes U+FFFD, the replacement character.
std::wstring wideText(std::string_view utf8);
// None when the text is not valid UTF-8.
std::optional<std::wstring> strictWideText(std::string_view utf8);
std::string utf8Text(std::wstring_view wide);

}  // namespace glyphfeed
