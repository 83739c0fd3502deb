#pragma once

#include "code_page_936.h"
#include "glyph.h"

#include <cstdint>
#include <vector>

namespace glyphfeed {

// What a font for the cards must cover: the printable ASCII characters (0x20 to 0x7E) and the
// hanzi of GB2312's two levels (lead bytes 0xB0 to 0xF7, of which 0xD7 ends at trail 0xF9).
constexpr int kPrintableAscii = 95;
constexpr int kGb2312Hanzi = 6763;

bool isPrintableAscii(int value);
bool isGb2312Hanzi(const DoubleByteCharacter& character);

struct LibraryTally {
    int singleByteWritten = 0;
    int doubleByteWritten = 0;
    int printableAsciiWritten = 0;
    int hanziWritten = 0;
    int missing = 0;   // characters the font has no glyph for
    int tooLarge = 0;  // characters whose glyph does not fit its slot (8 or 16 dots wide, 16 high)
    int moved = 0;     // written glyphs moved up or down to lie inside the slot's 16 rows
    std::vector<int> fromFont;  // glyphs written from each font, in the order given
    // GBK's characters with slots of their own outside the GB2312 rows, counted apart from the above.
    int extensionWritten = 0;
    int extensionLeft = 0;     // no font has a glyph for them that fits
};

// Lays out the library: the 128 single-byte characters as 8 x 16 glyphs in slots 0 to 127, each
// listed double-byte character (`doubleBytes`, then `extension`) as a 16 x 16 glyph in its slot,
// zeros everywhere else. Each glyph
// is placed on its font's baseline and centred across its slot (see placeGlyph). A character takes
// its glyph from the first font that has one fitting its slot, so a later font fills in what an
// earlier one lacks or draws too wide.
std::vector<std::uint8_t> buildFontLibrary(const std::vector<const Font*>& fonts,
                                           const std::vector<DoubleByteCharacter>& doubleBytes,
                                           const std::vector<DoubleByteCharacter>& extension, LibraryTally& tally);

}  // namespace glyphfeed
