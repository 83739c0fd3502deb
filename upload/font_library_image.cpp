#include "font_library_image.h"

Result<FontLibraryImage, LibraryFailure> FontLibraryImage::read(const std::string& path)
{
    auto bytes = readRegularFile(path, kLibrarySize);
    if (!bytes) {
        const FileReadFailure& failure = bytes.failure();
        const bool notRegular = failure.what == FileReadFailure::What::NotRegular;
        return LibraryFailure{path, notRegular ? LibraryFailure::What::NotRegular : LibraryFailure::What::System,
                              failure.kind, failure.error};
    }
    if (bytes->empty())
        return LibraryFailure{path, LibraryFailure::What::Empty};
    bytes->resize(kLibrarySize, 0);
    return FontLibraryImage(std::move(*bytes));
}

FontBlock FontLibraryImage::block(int blockIndex) const
{
    return FontBlock(bytes_.data() + blockOffset(blockIndex), kFontBlockSize);
}
