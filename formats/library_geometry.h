#pragma once

#include <cstddef>

namespace glyphfeed {

// The font library: a flat array of 32-byte glyph slots. A card holds its first 511 blocks of
// 1024 bytes, so an upload carries the first 523,264 bytes of the file (slots 0 to 16,351).
inline constexpr int kGlyphSlotSize = 32;
inline constexpr int kFontBlockSize = 1024;
inline constexpr int kFontBlockCount = 511;
inline constexpr std::size_t kLibrarySize = static_cast<std::size_t>(kFontBlockSize) * kFontBlockCount;
// The card addresses its memory in units of 256 bytes.
inline constexpr int kAddressUnit = 256;

constexpr std::size_t blockOffset(int blockIndex)
{
    return static_cast<std::size_t>(blockIndex) * kFontBlockSize;
}

constexpr int blockAddress(int blockIndex)
{
    return blockIndex * (kFontBlockSize / kAddressUnit);
}

}  // namespace glyphfeed
