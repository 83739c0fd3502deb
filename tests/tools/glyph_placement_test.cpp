/*
 * Checks placeGlyph, which writes one glyph into a slot of kSlotRows 16-bit rows, against a table
 * of cases. Each case builds a Glyph from a '#'/'.' drawing with glyphOf and places it into a slot
 * that starts with every bit set. It then compares the slot, drawn by pictureOf, with the drawing
 * expectedPicture makes from the case's trimmed ink and corner. The cases cover centring,
 * bearings, ink wider than the advance, glyphs moved to fit the rows, and TooLarge glyphs, whose
 * slot must come out blank.
 */
#include "glyph_placement.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphfeed {

namespace {

// A glyph drawn as rows of '#' and '.', its first row `top` rows above the baseline.
Glyph glyphOf(int advance, int left, int top, const std::vector<std::string>& picture)
{
    // Each row string becomes a 32-bit word with column c at bit 31 - c, so column 0 is the top
    // bit. The width counts every character of the longest row, even past 32, while bits beyond
    // column 31 are dropped: a 40-wide row reports width 40.
    Glyph glyph;
    glyph.advance = advance;
    glyph.left = left;
    glyph.top = top;
    for (const std::string& row : picture) {
        glyph.width = std::max(glyph.width, static_cast<int>(row.size()));
        std::uint32_t bits = 0;
        for (std::size_t c = 0; c < row.size() && c < 32; ++c)
            if (row[c] == '#')
                bits |= 1u << (31 - c);
        glyph.rows.push_back(bits);
    }
    return glyph;
}

// Only the low slotWidth bits of each row are drawn, the highest of them as column 0; for an
// 8-wide slot the upper byte of each row is not shown.
std::string pictureOf(const SlotRows& rows, int slotWidth)
{
    std::string picture;
    for (std::uint16_t row : rows) {
        for (int c = 0; c < slotWidth; ++c)
            picture += (row >> (slotWidth - 1 - c)) & 1 ? '#' : '.';
        picture += '\n';
    }
    return picture;
}

// The slot that holds `picture` with its top left corner at (row, column): what a placed glyph must look like.
std::string expectedPicture(const std::vector<std::string>& picture, int row, int column, int slotWidth)
{
    // Rows and columns go through at(), so a case whose corner puts ink outside the slot throws
    // rather than writing past it; an empty drawing gives the all-blank slot.
    std::vector<std::string> slot(kSlotRows, std::string(static_cast<std::size_t>(slotWidth), '.'));
    for (std::size_t r = 0; r < picture.size(); ++r)
        for (std::size_t c = 0; c < picture[r].size(); ++c)
            if (picture[r][c] == '#')
                slot.at(static_cast<std::size_t>(row) + r).at(static_cast<std::size_t>(column) + c) = '#';
    std::string text;
    for (const std::string& line : slot)
        text += line + '\n';
    return text;
}

const std::vector<std::string> kBar = {"######"};
const std::vector<std::string> kTwoDots = {"#......#"};

struct PlacementCase {
    const char* name;
    Glyph glyph;
    int ascent;
    int slotWidth;
    Placement placement;
    std::vector<std::string> ink;  // the glyph's ink, trimmed, as it must appear ...
    int row;                       // ... with its top left corner here
    int column;
};

class GlyphPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(GlyphPlacement, PutsTheInkWhereTheRuleSays)
{
    const PlacementCase& row = GetParam();
    SlotRows rows;
    // Every bit starts set, so any row placeGlyph leaves untouched shows as '#', and the
    // comparison proves the whole slot was rewritten, blank rows and TooLarge included.
    rows.fill(0xFFFF);
    EXPECT_EQ(placeGlyph(row.glyph, row.ascent, row.slotWidth, rows), row.placement);
    const std::string expected =
        row.placement == Placement::TooLarge ? expectedPicture({}, 0, 0, row.slotWidth)
                                             : expectedPicture(row.ink, row.row, row.column, row.slotWidth);
    EXPECT_EQ(pictureOf(rows, row.slotWidth), expected);
}

// Eleven rows: with top 8 and ascent 14 its first row would be 6 and its last 16, one past the
// slot, so the case expects it moved up to row 5.
const std::vector<std::string> kDescender = {"..##", ".#.#", ".#.#", "..##", "...#", "...#", "...#",
                                             "...#", "...#", "...#", ".##."};

// Where the ink lies within the advance, the corner is row = ascent - top and column = left +
// (slotWidth - advance) / 2. Advance 8 in a 16-wide slot starts at column 4, left 1 with top 10
// lands at (4, 1), and advance 7 in 8 leaves its spare column on the right.
INSTANTIATE_TEST_SUITE_P(
    Rows, GlyphPlacement,
    testing::Values(
        PlacementCase{"bitmap_cell_as_it_is", glyphOf(8, 0, 14, kTwoDots), 14, 8, Placement::Placed, kTwoDots, 0, 0},
        PlacementCase{"narrow_glyph_centred_in_wide_slot", glyphOf(8, 0, 14, kTwoDots), 14, 16, Placement::Placed,
                      kTwoDots, 0, 4},
        PlacementCase{"bearing_kept_inside_advance", glyphOf(8, 1, 10, kBar), 14, 8, Placement::Placed, kBar, 4, 1},
        PlacementCase{"odd_spare_column_goes_right", glyphOf(7, 0, 10, kBar), 14, 8, Placement::Placed, kBar, 4, 0},
        PlacementCase{"ink_left_of_origin_widens", glyphOf(6, -1, 10, {"###"}), 14, 8, Placement::Placed, {"###"}, 4, 0},
        PlacementCase{"ink_right_of_advance_widens", glyphOf(8, 5, 10, kBar), 14, 16, Placement::Placed, kBar, 4, 7},
        PlacementCase{"advance_too_wide_ink_centred", glyphOf(10, 1, 10, {"########"}), 14, 8, Placement::Placed,
                      {"########"}, 4, 0},
        PlacementCase{"advance_too_wide_narrow_ink_centred", glyphOf(12, 0, 10, {"..##.."}), 14, 8, Placement::Placed,
                      {"##"}, 4, 3},
        PlacementCase{"ink_too_wide", glyphOf(9, 0, 10, {"#########"}), 14, 8, Placement::TooLarge, {}, 0, 0},
        PlacementCase{"wider_than_any_bitmap", glyphOf(40, 0, 10, {std::string(40, '#')}), 14, 16, Placement::TooLarge,
                      {}, 0, 0},
        PlacementCase{"descender_moved_up", glyphOf(8, 0, 8, kDescender), 14, 8, Placement::Moved, kDescender, 5, 0},
        PlacementCase{"accent_moved_down", glyphOf(8, 0, 15, {"#", ".", "#"}), 14, 8, Placement::Moved,
                      {"#", ".", "#"}, 0, 0},
        PlacementCase{"taller_than_slot", glyphOf(8, 0, 15, std::vector<std::string>(17, "#")), 14, 8,
                      Placement::TooLarge, {}, 0, 0},
        PlacementCase{"own_baseline_13", glyphOf(8, 1, 10, kBar), 13, 8, Placement::Placed, kBar, 3, 1},
        PlacementCase{"blank_bitmap_rows_do_not_count",
                      glyphOf(16, 0, 16, {"", "", "################", "#..............#"}), 14, 16,
                      Placement::Placed, {"################", "#..............#"}, 0, 0},
        PlacementCase{"glyph_without_ink", glyphOf(16, 0, 0, {}), 14, 8, Placement::Placed, {}, 0, 0}), RowName());

}  // namespace

}  // namespace glyphfeed
