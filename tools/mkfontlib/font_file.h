#pragma once

#include "code_page_936.h"
#include "font_failure.h"
#include "glyph.h"
#include "read_regular_file.h"
#include "result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphfeed {

// Larger than any font a library is made from (the largest CJK font collections are about 120 MB).
constexpr std::size_t kLargestFontFile = 256u << 20;

// A font file as read, whole, from the disk.
struct FontFile {
    std::vector<std::uint8_t> data;
    FileIdentity identity;  // which file it is, whatever path led to it

    // The data as the parsers take it.
    std::string_view text() const { return {reinterpret_cast<const char*>(data.data()), data.size()}; }
};

// Reads the whole regular file at `path`. Anything else (a folder, a device, a FIFO, a socket) is
// refused before it is opened, so that nothing is waited on; so is a file that changes while it is
// read.
Result<FontFile, FontFailure> readFontFile(const std::string& path);

// Reads the glyphs of the library's characters from face `faceIndex` of a font file's data,
// unpacking it first when it is gzipped: as a GNU Unifont .hex font when it looks like one, and
// through FreeType otherwise. Data that is neither fails with FontFault::NotAFont; a font without a
// single glyph of the library's characters with FontFault::NoGlyphs, as it would make a library of nothing.
Result<Font, FontFailure> readFont(const FontFile& file, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes);

// Whether the file holds a font of a kind readFont reads (a cheap look, without reading the glyphs).
bool isFontFile(const FontFile& file);

// readFontFile, then readFont.
Result<Font, FontFailure> loadFontFile(const std::string& path, int faceIndex,
                                       const std::vector<DoubleByteCharacter>& doubleBytes);

}  // namespace glyphfeed
