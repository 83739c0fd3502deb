#include "font_library_image.h"

namespace {

LibraryFailure::What libraryFailureOf(FileReadFailure::What what)
{
    switch (what) {
    case FileReadFailure::What::NotRegular:
        return LibraryFailure::What::NotRegular;
    case FileReadFailure::What::Changed:
        return LibraryFailure::What::Changing;
    case FileReadFailure::What::System:
        break;
    }
    return LibraryFailure::What::System;
}

}  // namespace

Result<FontLibraryImage, LibraryFailure> FontLibraryImage::read(const std::string& path,
                                                                const std::function<void()>& afterReading)
{
    auto bytes = readRegularFile(path, kLibrarySize, afterReading);
    if (!bytes) {
        const FileReadFailure& failure = bytes.failure();
        return LibraryFailure{path, libraryFailureOf(failure.what), failure.kind, failure.error};
    }
    if (bytes->empty())
        return LibraryFailure{path, LibraryFailure::What::Empty};
    const std::size_t bytesInFile = bytes->size();
    bytes->resize(kLibrarySize, 0);
    return FontLibraryImage(std::move(*bytes), bytesInFile);
}

Result<FontLibraryImage, LibraryFailure> readFontLibrary(const std::string& path)
{
    return FontLibraryImage::read(path);
}

FontBlock FontLibraryImage::block(int blockIndex) const
{
    return FontBlock(bytes_.data() + blockOffset(blockIndex), kFontBlockSize);
}
