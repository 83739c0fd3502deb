#include "glyph_slot.h"

#include "library_geometry.h"

namespace glyphfeed {

namespace {

constexpr bool ownsRowOrColumn(int byte)
{
    return byte >= kFirstOwnedByte && byte <= kLastOwnedByte;
}

} // namespace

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
        if (!ownsRowOrColumn(lead) || !ownsRowOrColumn(trail))
            return std::nullopt;
        return GlyphSlot{doubleByteSlotIndex(lead, trail) * kGlyphSlotSize, 2};
    }
    return std::nullopt;
}

}  // namespace glyphfeed
