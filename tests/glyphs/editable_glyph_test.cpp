/*
 * Checks EditableGlyph's edit history over a glyph slot. A stroke, opened by beginStroke, fed by
 * any number of strokeThrough moves and closed by endStroke, is one undo step, and so is each
 * toggle. undo and redo walk that history, and isModified reports whether the bytes stand away
 * from the clean point; load and markSaved reset that point and drop the history. Expected bytes
 * come from withDots, which sets bits by itself rather than through the class under test.
 */
#include <gtest/gtest.h>

#include "editable_glyph.h"

namespace glyphfeed {

namespace {

// 啊-like content: row 0 is 0x00 0x08, so dot (0, 12) is lit and (0, 0) dark.
GlyphSlotBytes loadedBytes()
{
    GlyphSlotBytes bytes{};
    // Byte i holds i × 8, and row r is bytes 2r and 2r + 1, so row 0 is 0x00 0x08 and row 3 is
    // 0x30 0x38.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 8);
    return bytes;
}

GlyphSlotBytes withDots(GlyphSlotBytes bytes, std::initializer_list<GlyphCell> cells, bool lit)
{
    for (const GlyphCell& cell : cells) {
        // Bit 7 is the leftmost dot of each eight-column half; for (0, 12) the byte is 1 and the
        // mask 0x80 >> 4 = 0x08.
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (cell.column % 8));
        std::uint8_t& byte = bytes[static_cast<std::size_t>(2 * cell.row + cell.column / 8)];
        byte = lit ? (byte | mask) : (byte & ~mask);
    }
    return bytes;
}

class EditableGlyphTest : public ::testing::Test {
protected:
    // Two bytes per row makes every test start from a clean double-byte glyph with an empty
    // history.
    void SetUp() override { glyph_.load(loadedBytes(), 2); }

    // Each inner list is one strokeThrough call, so all the moves together make a single stroke
    // and a single undo step.
    void stroke(bool lit, std::vector<std::vector<GlyphCell>> moves)
    {
        glyph_.beginStroke(lit);
        for (const auto& cells : moves)
            glyph_.strokeThrough(cells);
        glyph_.endStroke();
    }
    const GlyphSlotBytes& bytes() const { return glyph_.glyph().bytes(); }

    EditableGlyph glyph_;
};

TEST_F(EditableGlyphTest, AFreshLoadIsCleanWithNothingToUndoOrRedo)
{
    EXPECT_FALSE(glyph_.isModified());
    EXPECT_FALSE(glyph_.undo());
    EXPECT_FALSE(glyph_.redo());
    EXPECT_EQ(bytes(), loadedBytes());
}

TEST_F(EditableGlyphTest, AStrokeThroughSeveralMovesIsUndoneAndRedoneWhole)
{
    stroke(true, {{{0, 0}}, {{0, 1}, {1, 1}}, {{2, 2}}});
    const GlyphSlotBytes drawn = withDots(loadedBytes(), {{0, 0}, {0, 1}, {1, 1}, {2, 2}}, true);
    EXPECT_EQ(bytes(), drawn);
    EXPECT_TRUE(glyph_.isModified());

    EXPECT_TRUE(glyph_.undo());
    EXPECT_EQ(bytes(), loadedBytes());
    EXPECT_FALSE(glyph_.isModified());
    // The single stroke was the whole history, so there is nothing further to undo.
    EXPECT_FALSE(glyph_.undo());

    EXPECT_TRUE(glyph_.redo());
    EXPECT_EQ(bytes(), drawn);
    EXPECT_TRUE(glyph_.isModified());
    EXPECT_FALSE(glyph_.redo());
}

TEST_F(EditableGlyphTest, UndoStepsBackOneStrokeAtATimeToTheLoadedGlyph)
{
    stroke(true, {{{0, 0}}});
    stroke(false, {{{0, 12}}});
    glyph_.toggle({3, 3});
    const GlyphSlotBytes first = withDots(loadedBytes(), {{0, 0}}, true);
    const GlyphSlotBytes second = withDots(first, {{0, 12}}, false);
    const GlyphSlotBytes expected[] = {loadedBytes(), first, second};
    EXPECT_EQ(bytes(), withDots(second, {{3, 3}}, false));   // row 3 is 0x30: (3, 3) was lit
    // Undoing the toggle and then each stroke walks back through expected[2], [1] and [0]; only
    // the loaded bytes count as unmodified.
    for (int step = 2; step >= 0; --step) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(glyph_.undo());
        EXPECT_EQ(bytes(), expected[step]);
        EXPECT_EQ(glyph_.isModified(), step > 0);
    }
    EXPECT_FALSE(glyph_.undo());
}

TEST_F(EditableGlyphTest, ANewStrokeAfterAnUndoDropsWhatCouldBeRedone)
{
    stroke(true, {{{0, 0}}});
    stroke(true, {{{0, 1}}});
    ASSERT_TRUE(glyph_.undo());
    // A new stroke after an undo discards the undone (0, 1) stroke, so redo has nothing left.
    stroke(true, {{{5, 5}}});
    EXPECT_FALSE(glyph_.redo());
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 0}, {5, 5}}, true));
    ASSERT_TRUE(glyph_.undo());
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 0}}, true));
}

TEST_F(EditableGlyphTest, AStrokeThatChangesNoDotStillCountsAsAnEdit)
{
    stroke(true, {{{0, 12}}});   // already lit
    EXPECT_EQ(bytes(), loadedBytes());
    // The dot was already lit, yet the stroke still marks the glyph modified and takes a history
    // step.
    EXPECT_TRUE(glyph_.isModified());
    ASSERT_TRUE(glyph_.undo());
    EXPECT_FALSE(glyph_.isModified());
}

TEST_F(EditableGlyphTest, AStrokeThatReachesNoCellIsNoEdit)
{
    stroke(true, {{}, {}});
    EXPECT_FALSE(glyph_.isModified());
    EXPECT_FALSE(glyph_.undo());
    // Outside a stroke strokeThrough changes nothing.
    glyph_.strokeThrough({{4, 4}});   // no stroke is open
    EXPECT_EQ(bytes(), loadedBytes());
}

TEST_F(EditableGlyphTest, ToggleFlipsOneDotEitherWay)
{
    glyph_.toggle({0, 12});
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 12}}, false));
    glyph_.toggle({0, 12});
    EXPECT_EQ(bytes(), loadedBytes());
    // Two toggles bring the bytes back, but each is its own step, so the glyph stays modified and
    // undo reverts only the second.
    EXPECT_TRUE(glyph_.isModified());
    ASSERT_TRUE(glyph_.undo());
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 12}}, false));
}

TEST_F(EditableGlyphTest, UndoDuringAStrokeEndsItAndTakesItBack)
{
    glyph_.beginStroke(true);
    glyph_.strokeThrough({{0, 0}});
    // Undo in the middle of a drag closes the stroke and reverts it; later moves of that drag draw
    // nothing.
    ASSERT_TRUE(glyph_.undo());
    EXPECT_FALSE(glyph_.inStroke());
    glyph_.strokeThrough({{0, 1}});   // the rest of the drag no longer draws
    EXPECT_EQ(bytes(), loadedBytes());
    EXPECT_FALSE(glyph_.isModified());
}

TEST_F(EditableGlyphTest, SavingMakesTheGlyphAsItStandsTheNewCleanState)
{
    stroke(true, {{{0, 0}}});
    glyph_.markSaved();
    EXPECT_FALSE(glyph_.isModified());
    // markSaved drops the history before it, so nothing can be undone past the saved glyph.
    EXPECT_FALSE(glyph_.undo());
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 0}}, true));
    stroke(true, {{{0, 1}}});
    ASSERT_TRUE(glyph_.undo());
    EXPECT_EQ(bytes(), withDots(loadedBytes(), {{0, 0}}, true));
    // Undoing back to the saved bytes makes the glyph clean again.
    EXPECT_FALSE(glyph_.isModified());
}

TEST_F(EditableGlyphTest, LoadingForgetsTheHistory)
{
    stroke(true, {{{0, 0}}});
    GlyphSlotBytes letter{};
    letter[0] = 0x18;
    glyph_.load(letter, 1);
    EXPECT_FALSE(glyph_.isModified());
    // The only nonzero byte of letter is row 0's, so its single-byte slot image (16 row bytes and
    // a zero tail) equals it unchanged.
    EXPECT_FALSE(glyph_.undo());
    EXPECT_EQ(glyph_.glyph().slotImage(), letter);
}

}  // namespace

}  // namespace glyphfeed
