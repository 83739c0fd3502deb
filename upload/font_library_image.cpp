#include "font_library_image.h"

#include "read_regular_file.h"

std::optional<FontLibraryImage> FontLibraryImage::read(const std::string& path, std::string& reason)
{
    std::vector<std::uint8_t> bytes;
    if (!readRegularFile(path, kLibrarySize, bytes, reason))
        return std::nullopt;
    // An empty library would wipe the card's font.
    if (bytes.empty()) {
        reason = "is empty";
        return std::nullopt;
    }
    bytes.resize(kLibrarySize, 0);
    return FontLibraryImage(std::move(bytes));
}

FontBlock FontLibraryImage::block(int blockIndex) const
{
    return FontBlock(bytes_.data() + blockOffset(blockIndex), kFontBlockSize);
}
