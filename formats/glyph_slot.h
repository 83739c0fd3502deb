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
// The GB2312 rows: lead and trail bytes both from 0xA1 to 0xFE.
inline constexpr int kFirstOwnedByte = 0xA1;
inline constexpr int kLastOwnedByte = 0xFE;
// The lowest trail byte of a double-byte character of code page 936 above 0x80. With a trail from
// 0x81 to 0xA0 a character lands in slots 97 to 128 of the row before its lead's, which GB2312
// leaves unused.
inline constexpr int kFirstExtensionTrail = 0x81;

// The slot index the library's layout gives a double-byte character: each lead byte from 0xA1 on
// owns a row of 128 slots, and row 0 holds the single-byte characters. Negative below that.
constexpr long doubleByteSlotIndex(int lead, int trail)
{
    return static_cast<long>(lead - 0xA0) * 128 + (trail - 0xA0);
}

// The slot of one character given by its code page 936 bytes, where that slot is the character's
// own: a single byte below 0x80, or a lead byte from 0xA1 to 0xFE with a trail byte from 0x81 to
// 0xFE whose slot lies past the single-byte characters' (so not lead 0xA1 with a trail below 0xA0).
// Any other character (lead 0xA0 or below, lead 0xA1 with trail 0x81 to 0x9F) would land in another
// character's slot or before the file, so it has none.
std::optional<GlyphSlot> glyphSlot(std::string_view codePage936);

// Whether a double-byte character lies in GB2312's rows as GB2312 assigns them; the others (GBK's
// additions) may be missing from a card's text input.
bool isGb2312(int lead, int trail);

}  // namespace glyphfeed
