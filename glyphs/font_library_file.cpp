#include "font_library_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace glyphs {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Written bytes may sit in the stream's buffer until the close, so its result counts too.
bool closeChecked(FileHandle file) { return std::fclose(file.release()) == 0; }

}  // namespace

std::optional<GlyphSlotBytes> FontLibraryFile::readGlyph(long offset)
{
    failure_.clear();
    const FileHandle file(std::fopen(path_.c_str(), "rb"));
    if (!file) {
        fail("cannot open for reading");
        return std::nullopt;
    }
    if (std::fseek(file.get(), offset, SEEK_SET) != 0) {
        fail("cannot seek");
        return std::nullopt;
    }
    GlyphSlotBytes bytes{};
    std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (std::ferror(file.get())) {
        fail("cannot read");
        return std::nullopt;
    }
    return bytes;
}

bool FontLibraryFile::writeGlyph(long offset, const GlyphSlotBytes& bytes)
{
    failure_.clear();
    // "r+b": the file is updated in place and never created.
    FileHandle file(std::fopen(path_.c_str(), "r+b"));
    if (!file)
        return fail("cannot open for writing");
    if (std::fseek(file.get(), offset, SEEK_SET) != 0)
        return fail("cannot seek");
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return fail("cannot write");
    if (!closeChecked(std::move(file)))
        return fail("cannot write");
    return true;
}

bool FontLibraryFile::fail(const char* what)
{
    failure_ = std::string(what) + ": " + std::strerror(errno);
    return false;
}

}  // namespace glyphs
