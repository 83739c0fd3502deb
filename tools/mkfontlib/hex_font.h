#pragma once

#include "glyph.h"

#include <cstddef>
#include <istream>

namespace mkfontlib {

// The longest line a .hex font may have: a glyph line takes at most 6 + 1 + 128 characters.
constexpr std::size_t kLongestHexLine = 256;

// Whether the text starts like a .hex font: 1 to 6 hexadecimal digits and a colon, after any
// blank lines. Leaves the stream at its start.
bool looksLikeHexFont(std::istream& in);

// Reads a GNU Unifont .hex font: one glyph a line, "CODEPOINT:BITS", the bits as 32, 64, 96 or 128
// hexadecimal digits for a glyph 8, 16, 24 or 32 pixels wide and 16 high, its baseline two rows
// above the bottom. Blank lines are skipped; a later glyph for the same code point replaces an
// earlier one, so patches can be appended to a font. A line longer than kLongestHexLine is an
// error, so that a file without line ends cannot fill the memory.
bool readHexFont(std::istream& in, Font& font, FontError& error);

}  // namespace mkfontlib
