#pragma once

#include "code_page_936.h"
#include "glyph.h"

#include <string>
#include <vector>

namespace mkfontlib {

enum class FreeTypeRead {
    Read,
    NotAFont,  // no FreeType driver takes the file: it may still be a font of another kind
    Failed,
};

// The font file that FreeType is to read.
struct FontSource {
    std::string path;
    // The file's contents already unpacked from gzip, or null for FreeType to read the file. FreeType
    // unpacks gzipped PCF fonts itself, but goes back to the start of the stream at every backward
    // seek, which reading a large font makes thousands of times.
    const std::string* unpacked = nullptr;
};

// Reads, through FreeType, the glyphs of the library's characters (the 128 single-byte ones and
// `doubleBytes`) from face `faceIndex` of a font file: PCF, BDF, TrueType, OpenType
// and whatever else FreeType reads. A bitmap size 16 pixels high is taken as it is; a scalable
// font without one has its outlines drawn in monochrome at 16 pixels. Glyphs are looked up by
// Unicode, or by GB2312 code in fonts numbered so. A font whose ascent and descent make 16 rows
// keeps its own baseline in the slot; any other gets the usual one, two rows above the bottom.
FreeTypeRead readFreeTypeFont(const FontSource& source, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes,
                              Font& font, FontError& error);

}  // namespace mkfontlib
