/*
 * Tests GlyphEditorModel on its own, with no widgets, against a library file in a scratch folder.
 * Each test loads a character, presses and drags at dialog pixel coordinates, then checks the
 * model's dirty state, status text and hex text, and the 32 bytes that reach the file. Members are
 * built before the constructor body runs, so the model is constructed on a path whose file is
 * written only afterwards. The model collects what it would print to standard error, and
 * takeStandardError hands it over.
 */
#include <gtest/gtest.h>

#include "font_file_fixture.h"
#include "glyph_editor_model.h"
#include "scratch_directory.h"

namespace glyphfeed {

using namespace glyph_fixtures;

namespace {

// 0x41 × 32 = 2080, the start of slot 65, which is the slot the status line names for "A".
constexpr std::size_t kLetterAOffset = 0x41 * 32;
// 65568 = 2049 × 32, so 啊 occupies slot 2049.
constexpr std::size_t kHanziOffset = 65'568;   // 啊, bytes 0xB0 0xA1

// A pixel inside cell (row, column) of the grid, in the dialog's pixels.
int cellX(int column) { return 57 + 4 * column + 1; }
// Cells sit on a 4-pixel pitch from (57, 49), and the +1 lands inside the cell. For example,
// cellX(3) = 70 and cellY(1) = 54.
int cellY(int row) { return 49 + 4 * row + 1; }

// A library in a scratch folder: A's rows (row 1 is 0x18, dots 3 and 4 lit) with bytes a
// single-byte glyph does not use after them, and 啊 with 0xFF in every byte.
class GlyphEditorModelTest : public testing::Test {
protected:
    GlyphEditorModelTest()
    {
        // The file runs 64 bytes past 啊's offset, so that slot and the next one fit inside it.
        font = patternBytes(kHanziOffset + 64);
        Bytes letterA(32, 0xA5);
        const Bytes rows = {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0, 0, 0, 0, 0, 0, 0};
        // Only the first 16 bytes take A's rows. The last 16 keep the 0xA5 filler, and the save
        // test checks that saving replaces it.
        std::copy(rows.begin(), rows.end(), letterA.begin());
        putBytes(font, kLetterAOffset, letterA);
        // With every byte 0xFF, every dot of 啊 is lit, so a right-button drag has something to
        // clear.
        putBytes(font, kHanziOffset, Bytes(32, 0xFF));
        writeFile(path, font);
    }

    // What the dialog shows: a glyph taking dots or none, "保存" enabled, the status line's second line.
    void expectShown(bool hasGlyph, bool saveEnabled, const std::string& event)
    {
        EXPECT_EQ(model.hasGlyph(), hasGlyph);
        EXPECT_EQ(model.saveEnabled(), saveEnabled);
        const std::string status = model.statusText();
        // If the status has no newline, find returns npos and npos + 1 wraps to 0, so the whole
        // text is compared.
        EXPECT_EQ(status.substr(status.find('\n') + 1), event) << status;
    }

    Bytes slotInFile(std::size_t offset) const
    {
        const Bytes file = readFile(path);
        // This assumes offset + 32 lies within the file; otherwise the iterators run past the end.
        return Bytes(file.begin() + static_cast<long>(offset), file.begin() + static_cast<long>(offset) + 32);
    }

    const ScratchDirectory folder{"glyph-model-test"};
    const std::string path = (folder.path() / "hz16.lib").string();
    Bytes font;
    GlyphEditorModel model{path};
};

// Before any load there is no glyph, so presses, toggles, undo and save all do nothing, and the
// file is untouched.
TEST_F(GlyphEditorModelTest, EmptyTakesNoDotsAndSavesNothing)
{
    EXPECT_EQ(model.statusText(), "汉字库: " + path + "\n输入一个字符, 按 Enter");
    expectShown(false, false, "输入一个字符, 按 Enter");
    EXPECT_FALSE(model.press(cellX(0), cellY(0), true));
    model.toggleAtCursor();
    EXPECT_FALSE(model.undo());
    EXPECT_FALSE(model.save());
    EXPECT_EQ(model.glyph().bytes(), GlyphSlotBytes{});
    EXPECT_EQ(model.hexText(), "");
    EXPECT_FALSE(model.asksBeforeDropping());
    EXPECT_EQ(readFile(path), font);
    EXPECT_EQ(model.takeStandardError(), "");
}

TEST_F(GlyphEditorModelTest, LoadedCleanTurnsDirtyOnAPressThatHitsACellAndCleanAgainOnSave)
{
    model.load("A");
    expectShown(true, false, "已读出");
    EXPECT_EQ(model.statusText(), "A: GB 码 41, 第 65 槽\n已读出");
    EXPECT_EQ(model.hexText(), "0x00,0x18,0x24,0x42,0x42,0x7E,0x42,0x42,\n0x42,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n");

    // The right half of a single-byte glyph and the pixels around the grid take no dots.
    for (const auto& [x, y] : {std::pair{cellX(8), cellY(0)}, {56, cellY(0)}, {cellX(0), 48}, {cellX(0), 113}}) {
        SCOPED_TRACE(testing::Message() << x << "," << y);
        EXPECT_FALSE(model.press(x, y, true));
        expectShown(true, false, "已读出");
    }

    // A left press on a lit dot leaves it lit, but it is an edit all the same.
    EXPECT_TRUE(model.press(cellX(3), cellY(1), true));
    model.release();
    EXPECT_TRUE(model.glyph().dot(1, 3));
    expectShown(true, true, "未保存的修改");
    EXPECT_TRUE(model.asksBeforeDropping());

    // A right press clears dot 4, which turns 0x18 into 0x10.
    EXPECT_TRUE(model.press(cellX(4), cellY(1), false));
    model.release();
    EXPECT_EQ(model.hexText().substr(0, 10), "0x00,0x10,");

    EXPECT_TRUE(model.save());
    expectShown(true, false, "已保存");
    Bytes slot = {0x00, 0x10, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0, 0, 0, 0, 0, 0, 0};
    slot.resize(32, 0);
    EXPECT_EQ(slotInFile(kLetterAOffset), slot) << "its 16 rows, then 16 zeros";
    EXPECT_FALSE(model.asksBeforeDropping());

    // Editing and saving go on.
    EXPECT_TRUE(model.press(cellX(0), cellY(0), true));
    model.release();
    expectShown(true, true, "未保存的修改");
    EXPECT_TRUE(model.save());
    // A left press on (0, 0) sets row 0's high bit, so 0x00 becomes 0x80.
    slot[0] = 0x80;
    EXPECT_EQ(slotInFile(kLetterAOffset), slot);
}

TEST_F(GlyphEditorModelTest, ADoubleByteGlyphShowsThirtyTwoValuesAndADragReachesEveryCellItCrosses)
{
    model.load("啊");
    expectShown(true, false, "已读出");
    std::string row = "0xFF,0xFF,";
    std::string half;
    for (int r = 0; r < 7; ++r)
        half += row;
    half += "0xFF,\n0xFF,\n";
    // Each half holds 16 values. Fourteen fit on the first line, then a break after the 15th and
    // another after the 16th.
    EXPECT_EQ(model.hexText(), half + half);

    // The right press clears dots. The drag from column 0 to 15 must reach every cell it passes,
    // not only its two ends.
    EXPECT_TRUE(model.press(cellX(0), cellY(2), false));
    model.dragTo(cellX(15), cellY(2));
    model.release();
    for (int column = 0; column < 16; ++column)
        EXPECT_FALSE(model.glyph().dot(2, column)) << column;
    EXPECT_EQ(model.cursor(), (GlyphCell{2, 15}));
    // One undo returns to the loaded state, so the whole drag counts as a single undo step.
    EXPECT_TRUE(model.undo());
    expectShown(true, false, "已读出");
    EXPECT_TRUE(model.redo());
    expectShown(true, true, "未保存的修改");
}

// answer is what the user picks. mayDrop is what answered() should return, and written is whether
// row 0's new 0x80 reached the file.
struct DropCase {
    const char* name;
    GlyphEditorModel::DropAnswer answer;
    bool mayDrop;
    bool written;
};

// Prints the row's name, so gtest reports show "Save", "Discard" or "Cancel" instead of raw bytes.
void PrintTo(const DropCase& row, std::ostream* out) { *out << row.name; }

class GlyphEditorModelDrop : public GlyphEditorModelTest, public testing::WithParamInterface<DropCase> {};

TEST_P(GlyphEditorModelDrop, UnsavedDotsAreSavedDroppedOrKeptAsTheUserAnswers)
{
    const DropCase& row = GetParam();
    model.load("A");
    model.press(cellX(0), cellY(0), true);   // the stroke still open, as when the window closes mid-drag
    ASSERT_TRUE(model.asksBeforeDropping());
    EXPECT_EQ(model.answered(row.answer), row.mayDrop);
    EXPECT_EQ(slotInFile(kLetterAOffset)[0], row.written ? 0x80 : 0x00);
    // Save is still offered afterwards unless the answer wrote the file. After Discard or Cancel
    // the edit stays in memory.
    EXPECT_EQ(model.saveEnabled(), !row.written);
    // Without a release, this drag would still be part of the open stroke if answered() had not
    // ended it.
    model.dragTo(cellX(5), cellY(0));
    EXPECT_FALSE(model.glyph().dot(0, 5)) << "the question ended the stroke";
}

INSTANTIATE_TEST_SUITE_P(Answers, GlyphEditorModelDrop,
                         testing::Values(DropCase{"Save", GlyphEditorModel::DropAnswer::Save, true, true},
                                         DropCase{"Discard", GlyphEditorModel::DropAnswer::Discard, true, false},
                                         DropCase{"Cancel", GlyphEditorModel::DropAnswer::Cancel, false, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GlyphEditorModelTest, ASaveThatFailsStaysDirtyAndSaysWhyUntilTheFileTakesIt)
{
    model.load("A");
    model.press(cellX(0), cellY(0), true);
    model.release();
    // With a folder at the library's path, the save fails and the edit stays pending.
    makeDirectory(path);
    EXPECT_FALSE(model.save());
    expectShown(true, true, "保存失败, 是文件夹, 不是汉字库文件");
    EXPECT_EQ(model.takeStandardError(), "glyphpad: " + path + ": 是文件夹, 不是汉字库文件\n");
    // A second take returns nothing, because each message is handed over only once.
    EXPECT_EQ(model.takeStandardError(), "");

    std::filesystem::remove_all(path);
    writeFile(path, font);
    // The same pending edit is written once the path is a file again, which gives 0x80 in row 0.
    EXPECT_TRUE(model.save());
    expectShown(true, false, "已保存");
    EXPECT_EQ(slotInFile(kLetterAOffset)[0], 0x80);
}

TEST_F(GlyphEditorModelTest, ALibraryThatCannotBeReadIsToldOnceAndLeavesNoLibrary)
{
    std::filesystem::remove(path);
    // With the file removed, checking the library returns one message with a headline and a
    // reason. The same reason also goes to standard error.
    const std::optional<GlyphEditorMessage> message = model.checkLibrary();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->text, "无法使用汉字库文件 " + path);
    EXPECT_EQ(message->reason, "无法打开: 没有那个文件或文件夹");
    EXPECT_EQ(model.takeStandardError(), "glyphpad: " + path + ": 无法打开: 没有那个文件或文件夹\n");
    EXPECT_FALSE(model.library().has_value());
    EXPECT_EQ(model.statusText(), "没有打开汉字库\n按 Ctrl+O 打开汉字库文件");
    model.load("A");
    expectShown(false, false, "按 Ctrl+O 打开汉字库文件");

    writeFile(path, font);
    // An empty result from openLibrary means the library opened, and the next load reads a glyph
    // again.
    EXPECT_FALSE(model.openLibrary(path).has_value());
    model.load("A");
    expectShown(true, false, "已读出");
}

}  // namespace

}  // namespace glyphfeed
