#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace glyphs {

inline constexpr char kFontLibraryName[] = "hz16.lib";
inline constexpr int kGlyphSlotSize = 32;
using GlyphSlotBytes = std::array<std::uint8_t, kGlyphSlotSize>;

// Where a character's glyph lies in the font library and how many bytes each of its 16 rows takes.
struct GlyphLocation {
    long offset;       // slot index × 32
    int bytesPerRow;   // 2 for a double-byte character, 1 for a single-byte one
    bool operator==(const GlyphLocation&) const = default;
};

// The font library "hz16.lib" in the current directory: a flat file of 32-byte glyph slots, opened
// around every call so that nothing is cached and another program may rewrite it in between.
class FontLibraryFile {
public:
    // The slot of one character given by its code page 936 bytes; none for anything else, and none for
    // a double-byte character whose index would be negative.
    static std::optional<GlyphLocation> glyphIndex(std::string_view text);

    // The 32 bytes at `offset`; bytes beyond the end of a shorter file read as zero. None when the file
    // cannot be opened for update or cannot be read.
    static std::optional<GlyphSlotBytes> readGlyph(long offset);

    // True only when all 32 bytes were written at `offset` and the file was closed without error.
    // The file is never created.
    static bool writeGlyph(long offset, const GlyphSlotBytes& bytes);
};

}  // namespace glyphs
