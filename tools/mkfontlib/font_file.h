#pragma once

#include "code_page_936.h"
#include "glyph.h"

#include <string>
#include <vector>

namespace mkfontlib {

// Reads the glyphs of the library's characters from face `faceIndex` of a font file: through
// FreeType whatever FreeType reads, and any other file as a GNU Unifont .hex font; a gzipped file
// is unpacked first. A font without a single glyph is an error too: it would make a library of nothing.
bool loadFontFile(const std::string& path, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes,
                  Font& font, FontError& error);

}  // namespace mkfontlib
