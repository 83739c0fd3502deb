#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace glyphs {

// The code page 936 bytes of UTF-8 text; none when a character has no code page 936 form.
std::optional<std::string> toCodePage936(std::string_view utf8);

}  // namespace glyphs
