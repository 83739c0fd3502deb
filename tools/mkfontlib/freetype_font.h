#pragma once

#include "code_page_936.h"
#include "font_failure.h"
#include "glyph.h"
#include "result.h"

#include <string_view>
#include <vector>

namespace glyphfeed {

// Reads, through FreeType, the glyphs of the library's characters (the 128 single-byte ones and
// `doubleBytes`) from face `faceIndex` of a font file's data: PCF, BDF, TrueType, OpenType
// and whatever else FreeType reads. A bitmap size 16 pixels high is taken as it is; a scalable
// font without one has its outlines drawn in monochrome at 16 pixels. Glyphs are looked up by
// Unicode, or by GB2312 code in fonts numbered so. A font whose ascent and descent make 16 rows
// keeps its own baseline in the slot; any other gets the usual one, two rows above the bottom.
// Fails with FontFault::NotAFont when no FreeType driver takes the data: it may be a font of another kind.
Result<Font, FontFailure> readFreeTypeFont(std::string_view data, int faceIndex,
                                           const std::vector<DoubleByteCharacter>& doubleBytes);

// Whether a FreeType driver takes the data as a font, without reading its glyphs.
bool freeTypeTakes(std::string_view data);

}  // namespace glyphfeed
