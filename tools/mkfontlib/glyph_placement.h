#pragma once

#include "glyph.h"

#include <array>
#include <cstdint>

namespace glyphfeed {

enum class Placement {
    Placed,
    Moved,     // placed, but moved up or down: its ink reached above or below the slot's 16 rows
    TooLarge,  // its ink is wider than the slot or taller than 16 rows: the slot stays blank
};

// The dots of a slot `slotWidth` wide (8 or 16), top row first; column c in bit (slotWidth - 1 - c).
using SlotRows = std::array<std::uint16_t, kSlotRows>;

// Puts a glyph into a slot with the baseline `ascent` rows below the slot's top. Across, the glyph
// (its advance, widened by any ink beyond it on either side) is centred in the slot; when that is
// too wide but the ink alone fits, the ink is centred. Down, each row stays where the baseline puts
// it, unless the ink reaches out of the 16 rows: then the glyph moves just far enough to lie inside.
Placement placeGlyph(const Glyph& glyph, int ascent, int slotWidth, SlotRows& rows);

}  // namespace glyphfeed
