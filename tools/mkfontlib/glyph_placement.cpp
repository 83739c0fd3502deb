/*
 * Places one glyph's bitmap into a slot 16 rows high and 8 or 16 columns wide. inkBox finds the
 * rows and columns that hold ink, and columnShift chooses where the bitmap's column 0 lands across
 * the slot. placeGlyph works out the vertical shift from the baseline, moves the ink back inside
 * the 16 rows when it spills out, and copies each inked bit into the slot rows. Its result tells
 * whether the glyph went in as drawn, was moved, or was left blank.
 */
#include "glyph_placement.h"

#include <algorithm>
#include <bit>
#include <optional>

namespace glyphfeed {

namespace {

// The rows and columns of the bitmap that hold ink.
struct InkBox {
    int firstRow;
    int lastRow;
    int firstColumn;
    int lastColumn;
};

// ORs every row with ink into `columns`, so the leftmost and rightmost ink columns come from that
// word's leading and trailing zero counts; a glyph without any ink gives none.
std::optional<InkBox> inkBox(const Glyph& glyph)
{
    std::optional<InkBox> box;
    std::uint32_t columns = 0;
    for (int r = 0; r < static_cast<int>(glyph.rows.size()); ++r) {
        const std::uint32_t bits = glyph.rows[static_cast<std::size_t>(r)];
        if (bits == 0)
            continue;
        columns |= bits;
        if (!box)
            box = InkBox{r, r, 0, 0};
        box->lastRow = r;
    }
    if (box) {
        box->firstColumn = std::countl_zero(columns);
        box->lastColumn = kMaxBitmapWidth - 1 - std::countr_zero(columns);
    }
    return box;
}

// The slot column of the bitmap's column 0, or none when the glyph is too wide for the slot.
std::optional<int> columnShift(const Glyph& glyph, const InkBox& ink, int slotWidth)
{
    // The box runs from the origin, or from the ink if it reaches further left, to the advance, or
    // to the ink if it reaches further right. Example: left 1, ink in columns 0..5, advance 8 and
    // slot width 8 give a box 0..8 of width 8, so the shift is 0 + 1 - 0 = 1: bitmap column 0
    // lands in slot column 1.
    const int boxLeft = std::min(0, glyph.left + ink.firstColumn);
    const int boxRight = std::max(glyph.advance, glyph.left + ink.lastColumn + 1);
    if (boxRight - boxLeft <= slotWidth)
        return (slotWidth - (boxRight - boxLeft)) / 2 + glyph.left - boxLeft;
    // Falls back to centring the ink alone, which drops the advance and any blank columns of the
    // bitmap.
    const int inkWidth = ink.lastColumn - ink.firstColumn + 1;
    if (inkWidth <= slotWidth)
        return (slotWidth - inkWidth) / 2 - ink.firstColumn;
    return std::nullopt;
}

}  // namespace

Placement placeGlyph(const Glyph& glyph, int ascent, int slotWidth, SlotRows& rows)
{
    // Cleared first so that every return, TooLarge included, leaves a blank slot.
    rows.fill(0);
    if (glyph.width > kMaxBitmapWidth)
        return Placement::TooLarge;
    const auto ink = inkBox(glyph);
    if (!ink)
        return Placement::Placed;
    const auto shift = columnShift(glyph, *ink, slotWidth);
    const int rowShift = ascent - glyph.top;
    const int first = rowShift + ink->firstRow;
    const int last = rowShift + ink->lastRow;
    if (!shift || last - first + 1 > kSlotRows)
        return Placement::TooLarge;
    // Ink above the top moves down by -first; ink below row 15 moves up by the negative min.
    // Example: ascent 14, top 16 and ink rows 0..15 give rowShift -2, first -2 and last 13, so
    // move is 2 and the ink fills rows 0..15. The height check above means a single direction
    // always suffices.
    const int move = first < 0 ? -first : std::min(0, kSlotRows - 1 - last);

    for (int r = ink->firstRow; r <= ink->lastRow; ++r) {
        std::uint16_t& row = rows[static_cast<std::size_t>(rowShift + move + r)];
        for (int c = ink->firstColumn; c <= ink->lastColumn; ++c) {
            // Tests bitmap column c, which is stored in bit 31 - c, and sets slot column shift + c
            // in bit slotWidth - 1 - (shift + c).
            if (glyph.rows[static_cast<std::size_t>(r)] >> (kMaxBitmapWidth - 1 - c) & 1)
                row |= static_cast<std::uint16_t>(1u << (slotWidth - 1 - (*shift + c)));
        }
    }
    return move == 0 ? Placement::Placed : Placement::Moved;
}

}  // namespace glyphfeed
