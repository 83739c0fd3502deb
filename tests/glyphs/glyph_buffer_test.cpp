/*
 * Tests GlyphBuffer, the 16-row dot image of a glyph slot, which uses one byte per row for a
 * single-byte character and two for a double-byte one, together with its hex text. It then tests
 * the grid helpers, which map pointer pixels and drags to cells and move a keyboard cursor. Last
 * come the hex-text layout helpers, checked against wrapAnywhere, a model of a text box that
 * breaks lines at any character.
 */
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

#include "glyph_buffer.h"
#include "glyph_grid.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

GlyphSlotBytes steppedBytes(std::size_t step)
{
    GlyphSlotBytes bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * step);
    return bytes;
}

TEST(GlyphBuffer, DoubleByteSlotIsHeldAndWrittenBackUnchanged)
{
    GlyphBuffer glyph;
    glyph.load(steppedBytes(8), 2);
    EXPECT_EQ(glyph.bytes(), steppedBytes(8));
    EXPECT_EQ(glyph.slotImage(), steppedBytes(8));
}

TEST(GlyphBuffer, SingleByteRowsTakeTheLeftByteAndAreWrittenBackWithAZeroTail)
{
    // Step 17 gives rows 0x00 to 0xFF in bytes 0 to 15; byte 16 is 272 mod 256 = 16, so the tail
    // is not zero.
    GlyphSlotBytes slot = steppedBytes(17);   // bytes 16 to 31 are not part of a single-byte glyph
    GlyphBuffer glyph;
    // A double-byte load first leaves the right halves filled, so the single-byte load must clear
    // them.
    glyph.load(steppedBytes(8), 2);
    glyph.load(slot, 1);
    for (std::size_t row = 0; row < GlyphBuffer::kRows; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(glyph.bytes()[2 * row], slot[row]);
        EXPECT_EQ(glyph.bytes()[2 * row + 1], 0);
    }
    GlyphSlotBytes expected{};
    // The slot image keeps the 16 row bytes and writes a zero tail in place of the slot's own.
    std::copy(slot.begin(), slot.begin() + 16, expected.begin());
    EXPECT_EQ(glyph.slotImage(), expected);
}

TEST(GlyphBuffer, BitSevenIsTheLeftmostDotOfEachHalfRow)
{
    struct Case {
        GlyphCell cell;
        std::size_t byte;
        std::uint8_t value;
    };
    // Column c of row r is byte 2r + c / 8 with mask 0x80 >> (c % 8); for (15, 9) that is byte 31
    // and 0x40.
    const Case cases[] = {{{0, 0}, 0, 0x80}, {{0, 7}, 0, 0x01}, {{0, 8}, 1, 0x80}, {{0, 15}, 1, 0x01}, {{15, 9}, 31, 0x40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.cell.row << " column " << c.cell.column);
        GlyphBuffer glyph;
        glyph.load(GlyphSlotBytes{}, 2);
        glyph.setDot(c.cell.row, c.cell.column, true);
        GlyphSlotBytes expected{};
        expected[c.byte] = c.value;
        EXPECT_EQ(glyph.bytes(), expected);
        EXPECT_TRUE(glyph.dot(c.cell.row, c.cell.column));

        // The reverse case: in an all-lit glyph, clearing the dot clears only its bit.
        GlyphSlotBytes allLit;
        allLit.fill(0xFF);
        glyph.load(allLit, 2);
        glyph.setDot(c.cell.row, c.cell.column, false);
        EXPECT_EQ(glyph.bytes()[c.byte], static_cast<std::uint8_t>(~c.value));
        EXPECT_FALSE(glyph.dot(c.cell.row, c.cell.column));
    }
}

TEST(GlyphHexText, DoubleByteGlyphListsThirtyTwoValuesWithLineFeedsAfterRowsSevenAndFifteen)
{
    GlyphBuffer glyph;
    glyph.load(steppedBytes(8), 2);
    // The expected text breaks after the fifteenth and the sixteenth value of each half, giving
    // lines of 15, 1, 15 and 1 values, each value followed by a comma.
    EXPECT_EQ(glyph.hexText(),
              "0x00,0x08,0x10,0x18,0x20,0x28,0x30,0x38,0x40,0x48,0x50,0x58,0x60,0x68,0x70,\n0x78,\n"
              "0x80,0x88,0x90,0x98,0xA0,0xA8,0xB0,0xB8,0xC0,0xC8,0xD0,0xD8,0xE0,0xE8,0xF0,\n0xF8,\n");
}

TEST(GlyphHexText, SingleByteGlyphListsItsSixteenRows)
{
    GlyphBuffer glyph;
    glyph.load(steppedBytes(17), 1);
    // Step 17 gives values 0x00 to 0xFF; a single-byte glyph shows only its 16 row bytes, eight to
    // a line.
    EXPECT_EQ(glyph.hexText(), "0x00,0x11,0x22,0x33,0x44,0x55,0x66,0x77,\n0x88,0x99,0xAA,0xBB,0xCC,0xDD,0xEE,0xFF,\n");
}

struct CellCase {
    const char* name;
    int x, y, bytesPerRow;
    std::optional<GlyphCell> expected;
};

// The first cell starts at pixel (57, 49) and each cell is four pixels wide and high including its
// gap, so the column is (x − 57) / 4 and the row (y − 49) / 4: (61, 53) falls in (1, 1) and (120,
// 112) in (15, 15). For x 56, −1 / 4 would truncate to column 0, yet it must count as outside. For
// a single-byte glyph x 89 gives column 8, past its eight columns.
const CellCase kCellCases[] = {
    {"TopLeftPixel", 57, 49, 2, GlyphCell{0, 0}},
    {"GapPixelsBelongToTheCellAboveLeft", 60, 52, 2, GlyphCell{0, 0}},
    {"NextCell", 61, 53, 2, GlyphCell{1, 1}},
    {"BottomRightPixel", 120, 112, 2, GlyphCell{15, 15}},
    {"LeftOfTheGrid", 56, 60, 2, std::nullopt},
    {"RightOfTheGrid", 121, 60, 2, std::nullopt},
    {"AboveTheGrid", 70, 48, 2, std::nullopt},
    {"BelowTheGrid", 70, 113, 2, std::nullopt},
    {"FarNegative", -3, -3, 2, std::nullopt},
    {"SingleByteLastLeftColumn", 88, 49, 1, GlyphCell{0, 7}},
    {"SingleByteRightHalf", 89, 49, 1, std::nullopt},
    {"DoubleByteRightHalf", 89, 49, 2, GlyphCell{0, 8}},
};

class GlyphGrid : public ::testing::TestWithParam<CellCase> {};

TEST_P(GlyphGrid, PressFindsTheCellUnderIt)
{
    const CellCase& c = GetParam();
    EXPECT_EQ(cellAt(c.x, c.y, c.bytesPerRow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Presses, GlyphGrid, ::testing::ValuesIn(kCellCases), RowName());

// One drag from (fromX, fromY) to (toX, toY); expected lists the cells cellsAlong must give, in
// the order the drag reaches them.
struct PathCase {
    const char* name;
    int fromX, fromY, toX, toY, bytesPerRow;
    std::vector<GlyphCell> expected;
};

// Cell (r, c) spans x 57 + 4c to 60 + 4c and y 49 + 4r to 52 + 4r.
const PathCase kPathCases[] = {
    {"StandingStillIsOneCell", 58, 50, 58, 50, 2, {{0, 0}}},
    {"WithinOneCell", 57, 49, 60, 52, 2, {{0, 0}}},
    {"FastRightwardsDragCrossesEveryColumn", 58, 50, 118, 50, 2,
     {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {0, 10}, {0, 11}, {0, 12},
      {0, 13}, {0, 14}, {0, 15}}},
    {"UpwardsInTheOrderReached", 58, 62, 58, 50, 2, {{3, 0}, {2, 0}, {1, 0}, {0, 0}}},
    {"DiagonalTouchesTheCellsItsPixelsLieIn", 58, 50, 66, 58, 2, {{0, 0}, {1, 1}, {2, 2}}},
    {"ShallowSlopeStepsDownOnce", 57, 49, 72, 53, 2, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}}},
    {"FromOutsideInto", 40, 50, 62, 50, 2, {{0, 0}, {0, 1}}},
    {"ThroughAndOutAgain", 50, 51, 130, 51, 1, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}}},
    {"EntirelyOutside", 10, 10, 40, 200, 2, {}},
    {"Leftwards", 66, 50, 58, 50, 2, {{0, 2}, {0, 1}, {0, 0}}},
};

class GlyphGridPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(GlyphGridPath, ListsEveryCellUnderThePath)
{
    const PathCase& c = GetParam();
    // Every cell between the ends counts, so a drag whose two events lie 60 pixels apart still
    // lights all 16 columns. Points outside the glyph's columns are left out, as the single-byte
    // row that stops at column 7 shows.
    EXPECT_EQ(cellsAlong(c.fromX, c.fromY, c.toX, c.toY, c.bytesPerRow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Drags, GlyphGridPath, ::testing::ValuesIn(kPathCases), RowName());

// Moves the cursor by rows and columns. The result must stay within rows 0 to 15 and the 8 ×
// bytesPerRow columns the glyph uses; even a zero move pulls column 12 in to 7 for a single-byte
// glyph.
struct CursorCase {
    const char* name;
    GlyphCell from;
    int rows, columns, bytesPerRow;
    GlyphCell expected;
};

const CursorCase kCursorCases[] = {
    {"Right", {3, 3}, 0, 1, 2, {3, 4}},
    {"Down", {3, 3}, 1, 0, 2, {4, 3}},
    {"StopsAtTheLeftEdge", {3, 0}, 0, -1, 2, {3, 0}},
    {"StopsAtTheTop", {0, 5}, -1, 0, 2, {0, 5}},
    {"StopsAtTheBottom", {15, 5}, 1, 0, 2, {15, 5}},
    {"StopsAtTheRightEdge", {2, 15}, 0, 1, 2, {2, 15}},
    {"SingleByteStopsAtColumnSeven", {2, 7}, 0, 1, 1, {2, 7}},
    {"SingleBytePullsAFarCursorIn", {2, 12}, 0, 0, 1, {2, 7}},
};

class GlyphGridCursor : public ::testing::TestWithParam<CursorCase> {};

TEST_P(GlyphGridCursor, MovesWithinTheCellsTheGlyphUses)
{
    const CursorCase& c = GetParam();
    EXPECT_EQ(movedCursor(c.from, c.rows, c.columns, c.bytesPerRow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Keys, GlyphGridCursor, ::testing::ValuesIn(kCursorCases), RowName());

}  // namespace

namespace {

// Lays `text` out as a box that breaks lines anywhere does, `lineWidth` pixels a line and every
// character `characterWidth` wide: the lines as they show.
std::vector<std::string> wrapAnywhere(const std::string& text, double lineWidth, double characterWidth)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Each pass takes one block, up to the next line feed or the end of the text.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string block = text.substr(start, end - start);
        // Whole characters per line, at least one even when a character is wider than the line.
        const auto perLine = static_cast<std::size_t>(std::max(1.0, std::floor(lineWidth / characterWidth)));
        for (std::size_t at = 0; at < block.size(); at += perLine)
            lines.push_back(block.substr(at, perLine));
        // The last block ends the loop before the blank-line case below, so a text ending in a
        // line feed leaves no empty last line, and an empty text gives no lines.
        if (end == text.size())
            break;
        // An empty block between two line feeds shows as one blank line.
        if (block.empty())
            lines.emplace_back();
        start = end + 1;
    }
    return lines;
}

TEST(GlyphHexLayout, LinesWithTheSpareLeftOffHoldWholeValuesAtAnyWidth)
{
    GlyphBuffer glyph;
    glyph.load(steppedBytes(8), 2);
    const std::string text = glyph.hexText();
    for (double characterWidth : {6.0, 7.1875, 12.0, 18.0, 24.0}) {
        // Line widths from 5 to just under 40 characters, in half-pixel steps, with character
        // widths that include a fractional one.
        for (double width = 5 * characterWidth; width < 40 * characterWidth; width += 0.5) {
            SCOPED_TRACE(testing::Message() << "character " << characterWidth << " line " << width);
            // The width left after hexLineSpare must make the wrapped lines break only after a
            // comma.
            const double used = width - hexLineSpare(width, characterWidth);
            ASSERT_GE(width - used, 0);
            const std::vector<std::string> lines = wrapAnywhere(text, used, characterWidth);
            const int perLine = hexValuesPerLine(width, characterWidth);
            // hexValuesPerLine and hexLineCount must agree with the model: the number of lines it
            // shows and the most values one of them holds.
            EXPECT_EQ(static_cast<int>(lines.size()), hexLineCount(text, perLine));
            for (const std::string& line : lines) {
                ASSERT_EQ(line.size() % GlyphBuffer::kHexValueLength, 0u) << line;
                ASSERT_LE(line.size(), static_cast<std::size_t>(perLine * GlyphBuffer::kHexValueLength)) << line;
                ASSERT_EQ(line.back(), ',') << line;
            }
            // Nothing more is given away than the room a further value would need.
            EXPECT_LT(width - used, GlyphBuffer::kHexValueLength * characterWidth);
        }
    }
}

TEST(GlyphHexLayout, LinesOfEachGlyphWidthAreCountedWithoutTheEmptyLastOne)
{
    GlyphBuffer glyph;
    glyph.load(steppedBytes(8), 2);   // lines of 15, 1, 15 and 1 values
    // At 4 values a line, 15 values take 4 lines and 1 value takes 1, giving 4 + 1 + 4 + 1; at 16
    // each line of the text fits whole.
    EXPECT_EQ(hexLineCount(glyph.hexText(), 4), 4 + 1 + 4 + 1);
    EXPECT_EQ(hexLineCount(glyph.hexText(), 5), 3 + 1 + 3 + 1);
    EXPECT_EQ(hexLineCount(glyph.hexText(), 16), 4);
    glyph.load(steppedBytes(8), 1);   // lines of 8 and 8 values
    // Two lines of 8 values: 2 + 2 lines at 4 a line, 3 + 3 at 3 a line.
    EXPECT_EQ(hexLineCount(glyph.hexText(), 4), 4);
    EXPECT_EQ(hexLineCount(glyph.hexText(), 3), 6);
    // An empty text has no lines.
    EXPECT_EQ(hexLineCount("", 4), 0);
}

}  // namespace

}  // namespace glyphfeed
