#pragma once

#include <optional>
#include <string_view>

namespace glyphfeed {

// Where a character's glyph lies in the font library and how many bytes each of its 16 rows takes.
struct GlyphSlot {
    long offset;     // slot index × 32
    int bytesPerRow; // 2 for a double-byte character (16 × 16 dots), 1 for a single-byte one (8 × 16)
    bool operator==(const GlyphSlot&) const = default;
};

inline constexpr int kSingleByteLimit = 0x80;
inline constexpr int kFirstOwnedByte = 0xA1;
inline constexpr int kLastOwnedByte = 0xFE;

// The slot index the library's layout gives a double-byte character: each lead byte from 0xA1 on
// owns a row of 128 slots, and row 0 holds the single-byte characters. Negative below that.
constexpr long doubleByteSlotIndex(int lead, int trail)
{
    return static_cast<long>(lead - 0xA0) * 128 + (trail - 0xA0);
}

// The slot of one character given by its code page 936 bytes, where that slot is the character's
// own: a single byte below 0x80, or lead and trail bytes both from 0xA1 to 0xFE. Any other
// character (lead 0xA0, a trail below 0xA1, the GBK extension) would land in another character's
// slot, so it has none.
std::optional<GlyphSlot> glyphSlot(std::string_view codePage936);

}  // namespace glyphfeed
