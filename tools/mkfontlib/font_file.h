#pragma once

#include "code_page_936.h"
#include "glyph.h"

#include <string>
#include <vector>

namespace mkfontlib {

// Reads a font file, BDF when its first line starts with STARTFONT and Unifont .hex otherwise.
// A file without a single glyph is an error too: it would make a library of nothing.
bool loadFontFile(const std::string& path, const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error);

}  // namespace mkfontlib
