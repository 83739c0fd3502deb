#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// The font library: a flat file of 32-byte glyph slots, opened by name around every call so that
// nothing is cached and another program may rewrite it in between.
class FontLibraryFile {
public:
    explicit FontLibraryFile(std::string path = kFontLibraryName) : path_(std::move(path)) {}

    // The slot of one character given by its code page 936 bytes; none for anything else, and none for
    // a double-byte character whose index would be negative.
    static std::optional<GlyphLocation> glyphIndex(std::string_view text);

    // The 32 bytes at `offset`; bytes beyond the end of a shorter file read as zero. None when the file
    // cannot be opened for update or cannot be read.
    std::optional<GlyphSlotBytes> readGlyph(long offset) const;

    // True only when all 32 bytes were written at `offset` and the file was closed without error.
    // The file is never created.
    bool writeGlyph(long offset, const GlyphSlotBytes& bytes) const;

private:
    std::string path_;
};

}  // namespace glyphs
