#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "glyph_slot.h"
#include "library_geometry.h"

namespace glyphs {

inline constexpr char kFontLibraryName[] = "hz16.lib";
using GlyphSlotBytes = std::array<std::uint8_t, kGlyphSlotSize>;

// The font library "hz16.lib" in the current directory: a flat file of 32-byte glyph slots, opened
// around every call so that nothing is cached and another program may rewrite it in between.
class FontLibraryFile {
public:
    // The slot of one character given by its code page 936 bytes, where the slot is its own.
    static std::optional<GlyphSlot> glyphIndex(std::string_view text) { return glyphSlot(text); }

    // The 32 bytes at `offset`; bytes beyond the end of a shorter file read as zero. None when the file
    // cannot be opened for update or cannot be read.
    static std::optional<GlyphSlotBytes> readGlyph(long offset);

    // True only when all 32 bytes were written at `offset` and the file was closed without error.
    // The file is never created.
    static bool writeGlyph(long offset, const GlyphSlotBytes& bytes);
};

}  // namespace glyphs
