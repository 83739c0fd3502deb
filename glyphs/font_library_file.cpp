#include "font_library_file.h"

#include <cerrno>
#include <cstdio>
#include <memory>

namespace glyphfeed {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FileHandle = std::unique_ptr<std::FILE, FileCloser>;

// Written bytes may sit in the stream's buffer until the close, so its result counts too.
bool closeChecked(FileHandle file) { return std::fclose(file.release()) == 0; }

}  // namespace

Result<GlyphSlotBytes, GlyphFileFailure> FontLibraryFile::readGlyph(long offset) const
{
    using Step = GlyphFileFailure::Step;
    const FileHandle file(std::fopen(path_.c_str(), "rb"));
    if (!file)
        return failure(Step::OpenForReading);
    if (std::fseek(file.get(), offset, SEEK_SET) != 0)
        return failure(Step::Seek);
    GlyphSlotBytes bytes{};
    // A short count at the end of the file leaves the rest zero; only an error fails.
    if (std::fread(bytes.data(), 1, bytes.size(), file.get()) < bytes.size() && std::ferror(file.get()))
        return failure(Step::Read);
    return bytes;
}

Status<GlyphFileFailure> FontLibraryFile::writeGlyph(long offset, const GlyphSlotBytes& bytes) const
{
    using Step = GlyphFileFailure::Step;
    // "r+b": the file is updated in place and never created.
    FileHandle file(std::fopen(path_.c_str(), "r+b"));
    if (!file)
        return failure(Step::OpenForWriting);
    if (std::fseek(file.get(), offset, SEEK_SET) != 0)
        return failure(Step::Seek);
    if (std::fwrite(bytes.data(), 1, bytes.size(), file.get()) != bytes.size())
        return failure(Step::Write);
    if (!closeChecked(std::move(file)))
        return failure(Step::Write);
    return Done{};
}

Status<GlyphFileFailure> FontLibraryFile::checkReadable() const
{
    // A folder opens for reading; only reading from it fails.
    const Result<GlyphSlotBytes, GlyphFileFailure> first = readGlyph(0);
    if (!first)
        return first.failure();
    return Done{};
}

GlyphFileFailure FontLibraryFile::failure(GlyphFileFailure::Step step) const { return {step, path_, errno}; }

}  // namespace glyphfeed
