/*
 * Reads a font file and takes the glyphs the library needs from it. readFontFile reads the whole
 * regular file and turns a read failure into a FontFault. readFont unpacks gzip data first, then
 * parses it as .hex when it looks like that and through FreeType otherwise, and refuses a font
 * that has none of the library's characters. isFontFile makes the same choice between .hex and
 * FreeType without reading any glyphs, and loadFontFile runs readFontFile and then readFont.
 */
#include "font_file.h"

#include "freetype_font.h"
#include "glyph_slot.h"
#include "gzip_file.h"
#include "hex_font.h"

#include <algorithm>

namespace glyphfeed {

namespace {

// CannotOpen breaks out of the switch and ends at the last return, along with any value not
// listed.
FontFailure readFailure(const FileReadFailure& failure)
{
    switch (failure.what) {
    case FileReadFailure::What::NotRegular: {
        FontFailure refused{FontFault::NotRegular};
        refused.kind = failure.kind;
        return refused;
    }
    case FileReadFailure::What::TooLarge:
        return FontFailure(FontFault::FileTooLarge);
    case FileReadFailure::What::Changed:
        return FontFailure(FontFault::Changing);
    case FileReadFailure::What::CannotRead:
        return FontFailure(FontFault::ReadError, failure.error);
    case FileReadFailure::What::CannotOpen:
        break;
    }
    return FontFailure(FontFault::CannotOpen, failure.error);
}

Result<Font, FontFailure> readUnpacked(std::string_view data, int faceIndex,
                                       const std::vector<DoubleByteCharacter>& doubleBytes)
{
    // The .hex test comes first; anything else goes to FreeType, which reports NotAFont itself
    // when none of its drivers takes the data.
    if (looksLikeHexFont(data))
        return readHexFont(data);
    return readFreeTypeFont(data, faceIndex, doubleBytes);
}

// A .hex font holds the glyphs of all its lines, which may be of characters no library has.
bool hasLibraryCharacter(const Font& font, const std::vector<DoubleByteCharacter>& doubleBytes)
{
    // Checks the single-byte code points 0 up to kSingleByteLimit, then the listed double-byte
    // ones, and stops at the first glyph found.
    for (char32_t value = 0; value < static_cast<char32_t>(kSingleByteLimit); ++value)
        if (font.glyphs.contains(value))
            return true;
    return std::any_of(doubleBytes.begin(), doubleBytes.end(),
                       [&](const DoubleByteCharacter& character) { return font.glyphs.contains(character.codePoint); });
}

}  // namespace

Result<FontFile, FontFailure> readFontFile(const std::string& path)
{
    auto read = readRegularFile(path, kLargestFontFile, LongerFile::Refused);
    if (!read)
        return readFailure(read.failure());
    return FontFile{std::move(read->bytes), read->identity};
}

Result<Font, FontFailure> readFont(const FontFile& file, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes)
{
    // A lambda, so that the plain and the gzipped paths both reach the NoGlyphs check below.
    auto font = [&]() -> Result<Font, FontFailure> {
        if (!isGzip(file.text()))
            return readUnpacked(file.text(), faceIndex, doubleBytes);
        const auto unpacked = gunzip(file.text());
        // The gzip failure is passed on as it stands.
        if (!unpacked)
            return unpacked.failure();
        return readUnpacked(*unpacked, faceIndex, doubleBytes);
    }();
    // Checked only when the font was read; a failure to read it is returned unchanged.
    if (font && !hasLibraryCharacter(*font, doubleBytes))
        return FontFailure(FontFault::NoGlyphs);
    return font;
}

bool isFontFile(const FontFile& file)
{
    // Unpacks a gzipped file in full before looking; FreeType is asked about face 0 only.
    const auto isFont = [](std::string_view data) { return looksLikeHexFont(data) || freeTypeTakes(data); };
    if (!isGzip(file.text()))
        return isFont(file.text());
    const auto unpacked = gunzip(file.text());
    // Data that does not unpack counts as no font.
    return unpacked && isFont(*unpacked);
}

Result<Font, FontFailure> loadFontFile(const std::string& path, int faceIndex,
                                       const std::vector<DoubleByteCharacter>& doubleBytes)
{
    const auto file = readFontFile(path);
    if (!file)
        return file.failure();
    return readFont(*file, faceIndex, doubleBytes);
}

}  // namespace glyphfeed
