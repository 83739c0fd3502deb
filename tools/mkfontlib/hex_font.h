#pragma once

#include "font_failure.h"
#include "glyph.h"
#include "result.h"

#include <cstddef>
#include <string_view>

namespace glyphfeed {

// The longest line a .hex font may have: a glyph line takes at most 6 + 1 + 128 characters.
constexpr std::size_t kLongestHexLine = 256;

// Whether the text is a .hex font to look at: its first line that is not blank is a glyph line,
// 1 to 6 hexadecimal digits, a colon and hexadecimal digits to the line's end.
bool looksLikeHexFont(std::string_view text);

// Reads a GNU Unifont .hex font: one glyph a line, "CODEPOINT:BITS", the bits as 32, 64, 96 or 128
// hexadecimal digits for a glyph 8, 16, 24 or 32 pixels wide and 16 high, its baseline two rows
// above the bottom. Blank lines are skipped; a later glyph for the same code point replaces an
// earlier one, so patches can be appended to a font. A line longer than kLongestHexLine is an
// error, so that a file without line ends is refused at its first line. A failure names its line.
Result<Font, FontFailure> readHexFont(std::string_view text);

}  // namespace glyphfeed
