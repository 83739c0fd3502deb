#pragma once

#include "code_page_936.h"
#include "glyph.h"

#include <istream>
#include <vector>

namespace mkfontlib {

// Reads a BDF font whose font bounding box is 16 pixels high. Each glyph goes into that 16-row box
// by its BBX offsets; its width is its DWIDTH advance, widened to take in any ink beyond it.
// ENCODING is taken as Unicode for ISO10646 fonts (and fonts that name no charset), as ASCII for the
// codes below 0x80 of ISO8859 and ISO646 fonts, and as the GB2312 code of GB2312.1980 fonts.
// Unencoded glyphs are skipped; a later glyph for the same character replaces an earlier one.
bool readBdfFont(std::istream& in, const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error);

}  // namespace mkfontlib
