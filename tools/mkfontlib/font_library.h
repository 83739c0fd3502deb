#pragma once

#include "code_page_936.h"
#include "glyph.h"
#include "library_geometry.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mkfontlib {

constexpr int kSingleByteCount = 128;

struct LibraryTally {
    int singleByteWritten = 0;
    int doubleByteWritten = 0;
    int missing = 0;   // characters the font has no glyph for
    int tooWide = 0;   // characters whose glyph is wider than their slot (8 or 16 dots)
};

// Lays out the library: the 128 single-byte characters as 8 x 16 glyphs in slots 0 to 127, each
// listed double-byte character as a 16 x 16 glyph in its slot, zeros everywhere else. A glyph
// narrower than its slot is centred in it.
std::vector<std::uint8_t> buildFontLibrary(const Font& font, const std::vector<DoubleByteCharacter>& doubleBytes,
                                           LibraryTally& tally);

}  // namespace mkfontlib
