#include "font_library_file.h"

#include <cstdio>
#include <memory>

namespace glyphs {
namespace {

constexpr int kSingleByteLimit = 0x80;
constexpr int kDoubleByteBase = 0xA0;
constexpr int kSlotsPerLeadByte = 128;

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// "r+b" so that a file that cannot be written is not used for reading either, and is never created.
FileHandle openForUpdate() { return FileHandle(std::fopen(kFontLibraryName, "r+b")); }

// Written bytes may sit in the stream's buffer until the close, so its result counts too.
bool closeChecked(FileHandle file) { return std::fclose(file.release()) == 0; }

}  // namespace

std::optional<GlyphLocation> FontLibraryFile::glyphIndex(std::string_view text)
{
    if (text.size() == 1) {
        const int value = static_cast<unsigned char>(text[0]);
        if (value >= kSingleByteLimit)
            return std::nullopt;
        return GlyphLocation{static_cast<long>(value) * kGlyphSlotSize, 1};
    }
    if (text.size() == 2) {
        const int lead = static_cast<unsigned char>(text[0]);
        const int trail = static_cast<unsigned char>(text[1]);
        if (lead <= kSingleByteLimit || trail <= kSingleByteLimit)
            return std::nullopt;
        const long index = static_cast<long>(lead - kDoubleByteBase) * kSlotsPerLeadByte + (trail - kDoubleByteBase);
        if (index < 0)
            return std::nullopt;
        return GlyphLocation{index * kGlyphSlotSize, 2};
    }
    return std::nullopt;
}

std::optional<GlyphSlotBytes> FontLibraryFile::readGlyph(long offset)
{
    FileHandle file = openForUpdate();
    if (!file || std::fseek(file.get(), offset, SEEK_SET) != 0)
        return std::nullopt;
    GlyphSlotBytes bytes{};
    std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

bool FontLibraryFile::writeGlyph(long offset, const GlyphSlotBytes& bytes)
{
    FileHandle file = openForUpdate();
    if (!file)
        return false;
    const bool written = std::fseek(file.get(), offset, SEEK_SET) == 0 &&
                         std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    return closeChecked(std::move(file)) && written;
}

}  // namespace glyphs
