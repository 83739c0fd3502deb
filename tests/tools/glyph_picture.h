#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace glyphfeed {

// The 32 bytes of a slot drawn as 16 rows of '#' and '.': 8 characters a row for a single-byte
// glyph (row r in byte r), 16 for a double-byte one (row r in bytes 2r and 2r + 1).
inline std::array<std::uint8_t, 32> slotFromPicture(const char* const rows[16])
{
    std::array<std::uint8_t, 32> slot{};
    for (std::size_t r = 0; r < 16; ++r) {
        const std::string row = rows[r];
        const std::size_t bytesPerRow = row.size() == 8 ? 1 : 2;
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (row[c] == '#')
                slot[r * bytesPerRow + c / 8] |= static_cast<std::uint8_t>(0x80 >> (c % 8));
        }
    }
    return slot;
}

// The rows of a slot drawn the same way, so that a failing comparison shows the glyph.
inline std::string pictureOfSlot(const std::uint8_t* slot, int bytesPerRow)
{
    std::string picture;
    for (int r = 0; r < 16; ++r) {
        for (int b = 0; b < bytesPerRow; ++b)
            for (int bit = 7; bit >= 0; --bit)
                picture += (slot[r * bytesPerRow + b] >> bit) & 1 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

}  // namespace glyphfeed
