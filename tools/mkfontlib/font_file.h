#pragma once

#include "code_page.h"
#include "glyph.h"

#include <string>

namespace mkfontlib {

// Reads a font file, BDF when its first line starts with STARTFONT and Unifont .hex otherwise.
// A file without a single glyph is an error too: it would make a library of nothing.
bool loadFontFile(const std::string& path, const Cp936Decoder& decoder, Font& font, FontError& error);

}  // namespace mkfontlib
