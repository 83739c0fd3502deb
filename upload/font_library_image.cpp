/*
 * Reads a font library once into memory, padded to the card's full size. It maps a file-read
 * failure onto the library failures the user is told about.
 */
#include "font_library_image.h"

namespace glyphfeed {

namespace {

// NotRegular and Changed keep their meaning; every other kind reports the system error.
LibraryFailure::What libraryFailureOf(FileReadFailure::What what)
{
    switch (what) {
    case FileReadFailure::What::NotRegular:
        return LibraryFailure::What::NotRegular;
    case FileReadFailure::What::Changed:
        return LibraryFailure::What::Changing;
    case FileReadFailure::What::TooLarge:  // never: the first part of a longer library is read
    case FileReadFailure::What::CannotOpen:
    case FileReadFailure::What::CannotRead:
        break;
    }
    return LibraryFailure::What::System;
}

}  // namespace

Result<FontLibraryImage, LibraryFailure> FontLibraryImage::read(const std::string& path,
                                                                const std::function<void()>& afterReading)
{
    auto read = readRegularFile(path, kLibrarySize, LongerFile::FirstPartRead, afterReading);
    if (!read) {
        const FileReadFailure& failure = read.failure();
        return LibraryFailure{path, libraryFailureOf(failure.what), failure.kind, failure.error};
    }
    std::vector<std::uint8_t>& bytes = read->bytes;
    // This is checked before padding, which would otherwise make an empty file look like a library
    // of zeros.
    if (bytes.empty())
        return LibraryFailure{path, LibraryFailure::What::Empty};
    const std::size_t bytesInFile = bytes.size();
    // bytesInFile is kept first. Example: a 1000-byte file keeps 1000 and is padded with zeros to
    // kLibrarySize, so isShort is true.
    bytes.resize(kLibrarySize, 0);
    return FontLibraryImage(std::move(bytes), bytesInFile);
}

Result<FontLibraryImage, LibraryFailure> readFontLibrary(const std::string& path)
{
    return FontLibraryImage::read(path);
}

FontBlock FontLibraryImage::block(int blockIndex) const
{
    return FontBlock(bytes_.data() + blockOffset(blockIndex), kFontBlockSize);
}

}  // namespace glyphfeed
