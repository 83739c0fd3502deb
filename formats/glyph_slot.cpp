#include "glyph_slot.h"

#include "library_geometry.h"

namespace glyphfeed {

namespace {

constexpr bool inRange(int byte, int first, int last) { return byte >= first && byte <= last; }

// The characters GB2312 assigns in a row of its symbols, as ranges of trail bytes.
struct TrailRange {
    int lead;
    int first;
    int last;
};

// Rows 1 to 9 from the GB2312 code chart; rows 16 to 87 (lead 0xB0 to 0xF7) are whole but for
// the end of row 55 (0xD7FA to 0xD7FE).
constexpr TrailRange kSymbolRows[] = {
    {0xA1, 0xA1, 0xFE}, {0xA2, 0xB1, 0xE2}, {0xA2, 0xE5, 0xEE}, {0xA2, 0xF1, 0xFC}, {0xA3, 0xA1, 0xFE},
    {0xA4, 0xA1, 0xF3}, {0xA5, 0xA1, 0xF6}, {0xA6, 0xA1, 0xB8}, {0xA6, 0xC1, 0xD8}, {0xA7, 0xA1, 0xC1},
    {0xA7, 0xD1, 0xF1}, {0xA8, 0xA1, 0xBA}, {0xA8, 0xC5, 0xE9}, {0xA9, 0xA4, 0xEF},
};

}  // namespace

std::optional<GlyphSlot> glyphSlot(std::string_view codePage936)
{
    if (codePage936.size() == 1) {
        const int value = static_cast<unsigned char>(codePage936[0]);
        if (value >= kSingleByteLimit)
            return std::nullopt;
        return GlyphSlot{static_cast<long>(value) * kGlyphSlotSize, 1};
    }
    if (codePage936.size() == 2) {
        const int lead = static_cast<unsigned char>(codePage936[0]);
        const int trail = static_cast<unsigned char>(codePage936[1]);
        if (!inRange(lead, kFirstOwnedByte, kLastOwnedByte) || !inRange(trail, kFirstExtensionTrail, kLastOwnedByte))
            return std::nullopt;
        const long index = doubleByteSlotIndex(lead, trail);
        if (index < kSingleByteLimit)
            return std::nullopt;
        return GlyphSlot{index * kGlyphSlotSize, 2};
    }
    return std::nullopt;
}

bool isGb2312(int lead, int trail)
{
    if (inRange(lead, 0xB0, 0xF7))
        return inRange(trail, kFirstOwnedByte, lead == 0xD7 ? 0xF9 : kLastOwnedByte);
    for (const TrailRange& row : kSymbolRows)
        if (row.lead == lead && inRange(trail, row.first, row.last))
            return true;
    return false;
}

}  // namespace glyphfeed
