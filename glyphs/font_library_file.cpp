#include "font_library_file.h"

#include <cstdio>
#include <memory>

namespace glyphs {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// "r+b" so that a file that cannot be written is not used for reading either, and is never created.
FileHandle openForUpdate() { return FileHandle(std::fopen(kFontLibraryName, "r+b")); }

// Written bytes may sit in the stream's buffer until the close, so its result counts too.
bool closeChecked(FileHandle file) { return std::fclose(file.release()) == 0; }

}  // namespace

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
