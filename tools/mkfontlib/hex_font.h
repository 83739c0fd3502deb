#pragma once

#include "glyph.h"

#include <istream>

namespace mkfontlib {

// Reads a GNU Unifont .hex font: one glyph a line, "CODEPOINT:BITS", the bits as 32, 64, 96 or 128
// hexadecimal digits for a glyph 8, 16, 24 or 32 pixels wide. Blank lines are skipped; a later glyph
// for the same code point replaces an earlier one, so patches can be appended to a font.
bool readHexFont(std::istream& in, Font& font, FontError& error);

}  // namespace mkfontlib
