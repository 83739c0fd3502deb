#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "card_facts.h"
#include "glyph_slot.h"
#include "library_geometry.h"

namespace glyphs {

using GlyphSlotBytes = std::array<std::uint8_t, kGlyphSlotSize>;

// A font library file: a flat file of 32-byte glyph slots, opened around every call so that nothing
// is cached and another program may rewrite it in between.
class FontLibraryFile {
public:
    // "hz16.lib" in the working folder unless another path is given.
    explicit FontLibraryFile(std::string path = kFontLibraryFileName) : path_(std::move(path)) {}

    // The slot of one character given by its code page 936 bytes, where the slot is its own.
    static std::optional<GlyphSlot> glyphIndex(std::string_view text) { return glyphSlot(text); }

    // The 32 bytes at `offset`, from the file opened for reading only, so that a read-only library
    // can be viewed; bytes beyond the end of a shorter file read as zero. None when the file cannot be
    // opened or read; failure() then says why.
    std::optional<GlyphSlotBytes> readGlyph(long offset);

    // True only when all 32 bytes were written at `offset` and the file was closed without error;
    // otherwise failure() says why. The file is never created.
    bool writeGlyph(long offset, const GlyphSlotBytes& bytes);

    const std::string& path() const { return path_; }
    // Why the last read or write failed, in the system's words: "cannot open for writing: Permission denied".
    const std::string& failure() const { return failure_; }

private:
    bool fail(const char* what);

    std::string path_;
    std::string failure_;
};

}  // namespace glyphs
