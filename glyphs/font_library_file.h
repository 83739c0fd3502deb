#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "card_facts.h"
#include "file_kind.h"
#include "glyph_slot.h"
#include "library_geometry.h"
#include "result.h"

namespace glyphfeed {

using GlyphSlotBytes = std::array<std::uint8_t, kGlyphSlotSize>;

// What went wrong with a font library file: the step, the file, and the system's error code; or,
// with NotRegular, what stands at the path instead of a regular file.
struct GlyphFileFailure {
    enum class Step { OpenForReading, Seek, Read, OpenForWriting, Write, NotRegular };
    Step step;
    std::string path;
    int error;   // errno; 0 with NotRegular
    FileKind kind = FileKind::Regular;
    bool operator==(const GlyphFileFailure&) const = default;
};

// A font library file: a flat file of 32-byte glyph slots, opened around every call so that nothing
// is cached and another program may rewrite it in between. Only a regular file is opened: a folder,
// a FIFO or a device at the path is refused by its kind before any open, so nothing waits on a
// writer and no save goes into a device.
class FontLibraryFile {
public:
    // "hz16.lib" in the working folder unless another path is given.
    explicit FontLibraryFile(std::string path = kFontLibraryFileName) : path_(std::move(path)) {}

    // The slot of one character given by its code page 936 bytes, where the slot is its own.
    static std::optional<GlyphSlot> glyphIndex(std::string_view text) { return glyphSlot(text); }

    // The 32 bytes at `offset`, from the file opened for reading only, so that a read-only library
    // can be viewed; bytes beyond the end of a shorter file read as zero.
    Result<GlyphSlotBytes, GlyphFileFailure> readGlyph(long offset) const;

    // Writes all 32 bytes at `offset` and closes the file, each step checked. The file is never created.
    Status<GlyphFileFailure> writeGlyph(long offset, const GlyphSlotBytes& bytes) const;

    // Whether glyphs can be read from the file at all: a missing file, one that cannot be opened,
    // or anything but a regular file cannot.
    Status<GlyphFileFailure> checkReadable() const;

    const std::string& path() const { return path_; }

private:
    GlyphFileFailure failure(GlyphFileFailure::Step step) const;
    // The descriptor of the file opened with `flags`, once it is known to be a regular file.
    Result<int, GlyphFileFailure> openRegular(int flags, GlyphFileFailure::Step step) const;

    std::string path_;
};

}  // namespace glyphfeed
