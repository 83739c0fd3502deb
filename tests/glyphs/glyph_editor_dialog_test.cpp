/*
 * Drives GlyphEditorDialog as a user would, through the fixture's load, type, press, drag, keys
 * and save helpers, in a scratch directory whose hz16.lib is built from font_. Typing a character
 * and pressing Enter reads its 32-byte slot onto a 16 by 16 grid and shows its hex text and a
 * two-line status with the code, the slot and the state. Presses and drags edit dots, Save writes
 * the slot back, and Ctrl+O opens another library through a chooser. A character without a slot of
 * its own must leave the grid empty and say why. So must a missing, unreadable, read-only, folder,
 * device or FIFO library, and it must leave the file unchanged. messages_ records every message
 * box; only an unusable library at the start or at Ctrl+O may raise one.
 */
#include <QImage>
#include <QPaintEvent>

#include "fifo_watch.h"
#include "glyph_editor_fixture.h"
#include "table_rows.h"

namespace glyphfeed {

using namespace glyph_fixtures;

namespace {

TEST_F(GlyphEditorDialogTest, TypingALetterShowsItsRowsInTheLeftHalf)
{
    load("A");
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            // A single-byte glyph uses only the left eight columns, row r taken from byte r of the
            // slot with bit 7 leftmost; the right half stays dark.
            const bool lit = column < 8 && (kLetterASlot[static_cast<std::size_t>(row)] & (0x80 >> column));
            EXPECT_EQ(dialog_.glyph().dot(row, column), lit);
        }
    }
    EXPECT_EQ(hexText(), kLetterAHex);
    // The loaded character stays selected, so the next typed character replaces it, as the type
    // below shows.
    EXPECT_EQ(input()->selectedText(), "A");
    // Loading is not an edit, so Save starts disabled.
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n已读出"));

    type("B");
    EXPECT_EQ(input()->text(), "B");
}

TEST_F(GlyphEditorDialogTest, TypingAHanziShowsAllThirtyTwoBytes)
{
    load("啊");
    // A double-byte glyph takes all 32 slot bytes, two per row.
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    EXPECT_EQ(input()->selectedText(), "啊");
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(messages_.seen().empty());
}

// Collects the regions a widget repaints.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
    // Returns false so the grid still receives and handles every event; the spy only adds up the
    // painted regions.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};

TEST_F(GlyphEditorDialogTest, LoadAndPressRepaintTheGrid)
{
    PaintSpy paints;
    grid()->installEventFilter(&paints);
    // Paint regions are in the grid's own coordinates, so the dialog point of cell (0, 0) is
    // mapped into them.
    const QPoint cell = grid()->mapFrom(&dialog_, cellPoint(0, 0));
    load("A");
    // The repaint arrives through the event loop, so the test waits for it, up to five seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cell); }, 5000));
    // Cleared so that only the repaint the press causes can meet the next wait.
    paints.painted = QRegion();
    press(cellPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cell); }, 5000));
    // A lit dot is drawn white, and the hex text shows row 0's first byte as 0x80.
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_EQ(hexText().left(5), "0x80,");
}

// The technician's case: 国 loaded, then 犪, which has no slot of its own (its bytes A0 E1 would
// land in the slot of "a"). The grid must not go on showing 国 as if 犪 were being edited.
TEST_F(GlyphEditorDialogTest, ACharacterWithoutASlotOfItsOwnTakesTheGlyphOffTheGridAndSaysWhy)
{
    load("国");
    ASSERT_TRUE(dialog_.hasGlyph());
    ASSERT_EQ(status(), QStringLiteral("国: GB 码 B9FA, 第 3290 槽\n已读出"));
    type("犪");   // replaces 国, which Enter left selected
    QTest::keyClick(input(), Qt::Key_Return);

    EXPECT_EQ(input()->text(), QStringLiteral("犪"));
    EXPECT_EQ(input()->selectedText(), QStringLiteral("犪"));
    // The would-be slot of 犪 belongs to another character, so no glyph is loaded: no hex text,
    // Save disabled, and a status that gives the code but no slot.
    EXPECT_FALSE(dialog_.hasGlyph());
    EXPECT_EQ(hexText(), "");
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("犪: GB 码 A0E1\n不在 GB2312 中, 汉字库里没有它的点阵"));

    // With no glyph on the grid, drags, presses, a save and an undo must change nothing and raise
    // no message box.
    drag({cellPoint(0, 0), cellPoint(0, 15)});
    press(cellPoint(7, 7), Qt::RightButton);
    save();
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(hexText(), "");
    EXPECT_EQ(readFile(kName), font_);   // 国's slot and that of "a" among the rest
    EXPECT_TRUE(messages_.seen().empty());

    // Focus goes back to the input line so the typed character lands there.
    input()->setFocus();
    type("中");
    EXPECT_EQ(input()->text(), QStringLiteral("中"));
}

// 獊 (AA 81) lies outside GB2312, in slot 97 of the row before its lead's, which no other character
// reaches: it is edited there, and the status line says that a card's text input may lack it.
TEST_F(GlyphEditorDialogTest, AGbkCharacterWithASlotOfItsOwnIsEditedThere)
{
    // Slot numbers in these status lines fit (lead − 0xA0) × 128 + (trail − 0xA0): 啊 B0A1 gives 16
    // × 128 + 1 = 2049, and 獊 AA81 gives 10 × 128 − 31 = 1249, slot 97 of row 9. At 32 bytes a
    // slot, that slot starts at byte 39968.
    constexpr std::size_t offset = 1249 * 32;
    load("獊");
    ASSERT_TRUE(dialog_.hasGlyph());
    EXPECT_EQ(glyphBytes(dialog_), Bytes(font_.begin() + offset, font_.begin() + offset + 32));
    EXPECT_EQ(status(), QStringLiteral("獊: GB 码 AA81, 第 1249 槽；不在 GB2312 中，控制卡的文字输入可能没有它\n已读出"));
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    save();
    // Only slot 1249 changes in the saved file.
    EXPECT_EQ(readFile(kName), fontWith(offset, edited));
}

struct NoGlyphCase {
    const char* name;
    const char* text;
    const char* status;   // the status line, its two lines
};

// Characters whose slot would belong to another character: lead byte 0xA0 (犪), trail bytes below
// 0xA1 (癅 is B0 40), lead bytes below 0xA0 (亖 is 81 81); characters without code page 936 bytes;
// no character or more than one.
const NoGlyphCase kNoGlyphCases[] = {
    {"Nothing", "", "请输入一个字符"},
    {"TwoLetters", "AB", "请只输入一个字符"},
    {"HanziAndLetter", "啊A", "请只输入一个字符"},
    {"Euro", "€", "€: GB 码 80\n不在 GB2312 中, 汉字库里没有它的点阵"},
    {"Emoji", "😀", "😀\n不是 GBK 字符, 汉字库里没有它的点阵"},
    {"LeadByteBelowA0", "亖", "亖: GB 码 8181\n不在 GB2312 中, 汉字库里没有它的点阵"},
    {"LeadByteA0", "犪", "犪: GB 码 A0E1\n不在 GB2312 中, 汉字库里没有它的点阵"},
    {"TrailByteBelowA1", "癅", "癅: GB 码 B040\n不在 GB2312 中, 汉字库里没有它的点阵"},
};

class GlyphEditorDialogNoGlyph : public GlyphEditorDialogTest, public ::testing::WithParamInterface<NoGlyphCase> {};

TEST_P(GlyphEditorDialogNoGlyph, ShowsNoGlyphTakesNoDotsReadsAndWritesNothing)
{
    // A glyph is on the grid first, so each row checks that the new input takes it off rather than
    // leaving it shown.
    load("A");
    std::filesystem::remove(kName);   // a read would now be reported on standard error
    ::testing::internal::CaptureStderr();
    load(QString::fromUtf8(GetParam().text));
    // No glyphpad line on standard error shows that none of these inputs made the dialog try to
    // read the missing library.
    EXPECT_TRUE(glyphpadLines(::testing::internal::GetCapturedStderr()).empty());
    EXPECT_EQ(status(), QString::fromUtf8(GetParam().status));
    // The input stays selected even when refused, ready to be typed over.
    EXPECT_EQ(input()->selectedText(), QString::fromUtf8(GetParam().text));
    EXPECT_FALSE(dialog_.hasGlyph());
    EXPECT_EQ(hexText(), "");
    // With no glyph, a press changes no byte, leaves Save disabled and does not move focus to the
    // grid.
    press(cellPoint(0, 0));
    EXPECT_EQ(glyphBytes(dialog_), Bytes(32, 0));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_FALSE(grid()->hasFocus());
    EXPECT_TRUE(messages_.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, GlyphEditorDialogNoGlyph, ::testing::ValuesIn(kNoGlyphCases), RowName());

TEST_F(GlyphEditorDialogTest, PressesBeforeAnyLoadChangeNothing)
{
    std::filesystem::remove(kName);
    // Two rounds: before any load, and again after a load that failed.
    for (int attempt = 0; attempt < 2; ++attempt) {
        press(cellPoint(0, 0));
        press(cellPoint(15, 15), Qt::RightButton);
        EXPECT_EQ(glyphBytes(dialog_), Bytes(32, 0));
        EXPECT_EQ(hexText(), "");
        EXPECT_FALSE(saveButton()->isEnabled());
        EXPECT_FALSE(grid()->hasFocus());
        load("A");   // fails: the file is missing, so the next round presses on an empty dialog again
    }
}

struct PressCase {
    const char* name;
    const char* character;
    QPoint position;
    Qt::MouseButton button;
    // The dot expected to change, to lit for the left button and dark for the right; none when no
    // bit changes.
    std::optional<GlyphCell> changed;
    // A press on a used cell enables Save even when its dot already had that state; a press
    // outside the used cells, or with the middle button, does not.
    bool enablesSave;
};

const PressCase kPressCases[] = {
    {"LeftOnDarkLights", "啊", cellPoint(0, 0), Qt::LeftButton, GlyphCell{0, 0}, true},
    {"LeftOnLitStaysLitButEnablesSave", "啊", cellPoint(0, 12), Qt::LeftButton, std::nullopt, true},
    {"RightOnLitDarkens", "啊", cellPoint(0, 12), Qt::RightButton, GlyphCell{0, 12}, true},
    {"RightOnDarkEnablesSave", "啊", cellPoint(0, 1), Qt::RightButton, std::nullopt, true},
    {"GapPixelHitsTheCellAboveLeft", "啊", QPoint(60, 52), Qt::LeftButton, GlyphCell{0, 0}, true},
    {"BottomRightPixel", "啊", QPoint(120, 112), Qt::LeftButton, GlyphCell{15, 15}, true},
    {"LeftOfTheGrid", "啊", QPoint(56, 60), Qt::LeftButton, std::nullopt, false},
    {"RightOfTheGrid", "啊", QPoint(121, 60), Qt::LeftButton, std::nullopt, false},
    {"AboveTheGrid", "啊", QPoint(70, 48), Qt::LeftButton, std::nullopt, false},
    {"BelowTheGrid", "啊", QPoint(70, 113), Qt::RightButton, std::nullopt, false},
    {"MiddleButton", "啊", cellPoint(2, 2), Qt::MiddleButton, std::nullopt, false},
    {"SingleByteLeftHalf", "A", QPoint(88, 49), Qt::LeftButton, GlyphCell{0, 7}, true},
    {"SingleByteRightHalf", "A", QPoint(89, 49), Qt::LeftButton, std::nullopt, false},
    {"SingleByteRightHalfRightButton", "A", cellPoint(15, 15), Qt::RightButton, std::nullopt, false},
};

class GlyphEditorDialogPress : public GlyphEditorDialogTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(GlyphEditorDialogPress, ChangesTheDotUnderThePointerOnly)
{
    const PressCase& c = GetParam();
    load(QString::fromUtf8(c.character));
    // Starts from the loaded glyph and applies the one expected change, so the whole bytes and the
    // hex text are compared, not just the one dot.
    GlyphBuffer expected = dialog_.glyph();
    if (c.changed)
        expected.setDot(c.changed->row, c.changed->column, c.button == Qt::LeftButton);

    press(c.position, c.button);
    EXPECT_EQ(dialog_.glyph().bytes(), expected.bytes());
    EXPECT_EQ(hexText(), QString::fromStdString(expected.hexText()));
    EXPECT_EQ(saveButton()->isEnabled(), c.enablesSave);
}

INSTANTIATE_TEST_SUITE_P(Presses, GlyphEditorDialogPress, ::testing::ValuesIn(kPressCases), RowName());

TEST_F(GlyphEditorDialogTest, PressOutsideTheGridKeepsSaveEnabledAfterAnEdit)
{
    load("啊");
    press(cellPoint(0, 0));
    press(QPoint(10, 10));
    // A press outside the grid neither edits nor clears the pending edit.
    EXPECT_TRUE(saveButton()->isEnabled());
}

TEST_F(GlyphEditorDialogTest, SavingASingleByteGlyphWritesItsRowsAndSixteenZeros)
{
    load("A");
    press(cellPoint(0, 0));
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes slot(kLetterASlot.begin(), kLetterASlot.begin() + 16);
    // After lighting (0, 0), row 0 of the saved single-byte slot must be exactly 0x80.
    slot[0] = 0x80;
    // The 16 bytes after the rows are written as zeros.
    slot.resize(32, 0);
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));

    press(cellPoint(1, 3), Qt::RightButton);
    EXPECT_TRUE(saveButton()->isEnabled());
    save();
    // Darkening (1, 3) clears mask 0x80 >> 3 = 0x10, leaving row 1 as 0x08.
    slot[1] = 0x08;
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));
    // Each successful save disables Save until the next edit.
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(messages_.seen().empty());
}

TEST_F(GlyphEditorDialogTest, SavingAnUnchangedHanziLeavesTheFileByteIdentical)
{
    load("啊");
    // A left press on a lit dot changes no bit but still counts as an edit.
    press(cellPoint(0, 12));   // already lit
    ASSERT_TRUE(saveButton()->isEnabled());
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    // The save writes the same 32 bytes back, so the file stays byte identical.
    EXPECT_EQ(readFile(kName), font_);
}

TEST_F(GlyphEditorDialogTest, SlotBeyondTheEndOfAShortFileShowsZerosAndSavesAtItsOffset)
{
    // The file ends right after A's slot, so 啊's slot lies past its end.
    Bytes shortFont(font_.begin(), font_.begin() + kLetterAOffset + 32);
    writeFile(kName, shortFont);
    load("A");
    load("啊");
    // A slot past the end reads as 32 zeros rather than as a failure.
    EXPECT_EQ(glyphBytes(dialog_), Bytes(32, 0));
    EXPECT_EQ(hexText().count("0x00,"), 32);

    press(cellPoint(0, 0));
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes expected = shortFont;
    // Saving grows the file with zeros up to the slot and writes the slot there, its first byte
    // now 0x80.
    expected.resize(kHanziOffset + 32, 0);
    expected[kHanziOffset] = 0x80;
    EXPECT_EQ(readFile(kName), expected);
}

TEST_F(GlyphEditorDialogTest, ALibraryGivenByPathIsTheOneReadAndWritten)
{
    std::filesystem::create_directory("fonts");
    const std::string path = directory_.file("fonts/other.lib");
    Bytes other = patternBytes(kHanziOffset + 32);
    // Distinct bytes in 啊's slot show that the glyph came from this file, not from hz16.lib.
    putBytes(other, kHanziOffset, Bytes(32, 0x0F));
    writeFile(path, other);
    GlyphEditorDialog dialog(path);
    dialog.show();
    dialog.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput)->setText(QStringLiteral("啊"));
    dialog.button(kIdOk)->click();
    EXPECT_EQ(glyphBytes(dialog), Bytes(32, 0x0F));
    QWidget* otherGrid = dialog.findChild<QWidget*>(QStringLiteral("grid"));
    QTest::mouseClick(otherGrid, Qt::LeftButton, Qt::NoModifier, otherGrid->mapFrom(&dialog, cellPoint(0, 0)));
    dialog.button(GlyphEditorDialog::kIdSave)->click();
    Bytes slot(32, 0x0F);
    // Lighting (0, 0) sets bit 7 of 0x0F, giving 0x8F.
    slot[0] = 0x8F;
    putBytes(other, kHanziOffset, slot);
    EXPECT_EQ(readFile(path), other);
    // The default hz16.lib is left as it was written.
    EXPECT_EQ(readFile(kName), font_);
}

struct SpoilCase {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
    const char* failure;   // the reason, in the status line and on standard error after the path
};

void removeFile(const std::filesystem::path& path) { std::filesystem::remove(path); }

const SpoilCase kLoadSpoils[] = {
    {"Missing", removeFile, "无法打开: 没有那个文件或文件夹"},
    {"Directory", makeDirectory, "是文件夹, 不是汉字库文件"},
};

class GlyphEditorDialogUnusableAtLoad : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtLoad, LoadTakesTheGlyphOffTheGridAndSaysWhy)
{
    // The first load succeeds; the file is spoiled only before the second.
    load("啊");
    GetParam().spoil(kName);

    ::testing::internal::CaptureStderr();
    load("A");
    // One glyphpad line naming the file and the reason goes to standard error, and the same reason
    // becomes the status line's second line.
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{std::string("glyphpad: hz16.lib: ") + GetParam().failure});
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n") + QString::fromUtf8(GetParam().failure));
    // The earlier 啊 glyph is taken off rather than kept on the grid under the new status.
    EXPECT_FALSE(dialog_.hasGlyph());
    EXPECT_EQ(hexText(), "");
    press(cellPoint(0, 0));
    EXPECT_EQ(glyphBytes(dialog_), Bytes(32, 0));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(input()->selectedText(), "A");
    EXPECT_TRUE(messages_.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtLoad, ::testing::ValuesIn(kLoadSpoils), RowName());

TEST_F(GlyphEditorDialogTest, AReadOnlyLibraryIsShownAndASaveIntoItFailsAsAnyFailedSave)
{
    // A read-only file still reads, so the glyph loads and shows as usual.
    makeReadOnly(kName);
    load("啊");
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    press(cellPoint(0, 0));

    ::testing::internal::CaptureStderr();
    // Saving fails when the file is opened for writing; the status puts the save failure in front
    // of the reason.
    save();
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"glyphpad: hz16.lib: 无法以写入方式打开: 权限不够"});
    EXPECT_EQ(status(), QStringLiteral("啊: GB 码 B0A1, 第 2049 槽\n保存失败, 无法以写入方式打开: 权限不够"));
    // The edit stays on the grid and Save stays enabled, so the save can be tried again; the file
    // is untouched.
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(dialog_.glyph().dot(0, 0));
    EXPECT_TRUE(messages_.seen().empty());
    EXPECT_EQ(readFile(kName), font_);
}

const SpoilCase kSaveSpoils[] = {
    {"Disappears", removeFile, "无法以写入方式打开: 没有那个文件或文件夹"},
    {"TurnsReadOnly", makeReadOnly, "无法以写入方式打开: 权限不够"},
    {"TurnsIntoADirectory", makeDirectory, "是文件夹, 不是汉字库文件"},
    {"TurnsIntoALinkToDevFull", linkToDevFull, "是字符设备, 不是汉字库文件"},
};

class GlyphEditorDialogUnusableAtSave : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtSave, SaveKeepsTheEditAndTheButtonEnabledUntilItReachesTheFile)
{
    load("A");
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    // The file is spoiled after the edit, so the failure is met only at the save.
    GetParam().spoil(kName);

    ::testing::internal::CaptureStderr();
    save();
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{std::string("glyphpad: hz16.lib: ") + GetParam().failure});
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n保存失败, ") + QString::fromUtf8(GetParam().failure));
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(glyphBytes(dialog_), edited);
    // The edited dot still shows lit.
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_TRUE(messages_.seen().empty());

    // remove_all also clears the folder case; with a good file back, the same edit saves, which
    // shows it was kept.
    std::filesystem::remove_all(kName);
    writeFile(kName, font_);
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n已保存"));
    Bytes slot(kLetterASlot.begin(), kLetterASlot.begin() + 16);
    slot[0] = 0x80;
    slot.resize(32, 0);
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtSave, ::testing::ValuesIn(kSaveSpoils), RowName());

}  // namespace

namespace {

// The status text of a dialog other than the fixture's own.
QString statusOf(const GlyphEditorDialog& dialog)
{
    return dialog.controlAs<StatusLine>(GlyphEditorDialog::kIdStatus)->text();
}

// Resolves dot parts and links, since the library may hold the chosen path in another spelling;
// the result is empty for a path that does not exist.
QString canonical(const std::string& path) { return QFileInfo(QString::fromStdString(path)).canonicalFilePath(); }

// The status shown while no library is open.
const QString kNoLibraryStatus = QStringLiteral("没有打开汉字库\n按 Ctrl+O 打开汉字库文件");

void forbidReading(const std::filesystem::path& path) { std::filesystem::permissions(path, std::filesystem::perms::none); }

const SpoilCase kStartSpoils[] = {
    {"Missing", removeFile, "无法打开: 没有那个文件或文件夹"},
    {"Directory", makeDirectory, "是文件夹, 不是汉字库文件"},
    {"Unreadable", forbidReading, "无法打开: 权限不够"},
};

class GlyphEditorUnusableAtStart : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorUnusableAtStart, SaysSoInAMessageAndLeavesAWindowThatSaysHowToOpenAnother)
{
    // A library given by path at construction, spoiled before the dialog opens.
    const std::string path = directory_.file("card.lib");
    writeFile(path, font_);
    GetParam().spoil(path);

    ::testing::internal::CaptureStderr();
    GlyphEditorDialog dialog(path);
    dialog.show();
    // The refusal comes as exactly one message box, and the test waits until it has been seen.
    ASSERT_TRUE(messages_.waitFor(1));
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"glyphpad: " + path + ": " + GetParam().failure});
    const MessageBoxCatcher::Seen& box = messages_.seen().front();
    EXPECT_EQ(box.caption, QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(box.text, QStringLiteral("无法使用汉字库文件 ") + QString::fromStdString(path));
    EXPECT_EQ(box.informativeText, QString::fromUtf8(GetParam().failure));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    EXPECT_EQ(box.owner, &dialog);

    // The unusable file is not kept as the library, so the status says how to open one.
    EXPECT_FALSE(dialog.library().has_value());
    EXPECT_EQ(statusOf(dialog), kNoLibraryStatus);
    auto* otherInput = dialog.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput);
    otherInput->setText(QStringLiteral("A"));
    // Enter with no library loads nothing, keeps the text selected and raises no second box.
    dialog.button(kIdOk)->click();
    EXPECT_FALSE(dialog.hasGlyph());
    EXPECT_EQ(statusOf(dialog), kNoLibraryStatus);
    EXPECT_EQ(otherInput->selectedText(), "A");
    EXPECT_EQ(messages_.seen().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorUnusableAtStart, ::testing::ValuesIn(kStartSpoils), RowName());

TEST_F(GlyphEditorDialogTest, AUsableLibraryAtTheStartIsNamedInTheStatusLineWithoutAMessage)
{
    EXPECT_EQ(status(), QStringLiteral("汉字库: hz16.lib\n输入一个字符, 按 Enter"));
    EXPECT_TRUE(messages_.seen().empty());
    EXPECT_FALSE(dialog_.hasGlyph());
}

TEST_F(GlyphEditorDialogTest, WithoutALibraryTheWindowSaysHowToOpenOneAndCtrlOOpensIt)
{
    // Constructed with no library at all.
    GlyphEditorDialog dialog(std::nullopt);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(statusOf(dialog), kNoLibraryStatus);

    const std::string path = directory_.file("fonts.lib");
    Bytes other = patternBytes(kHanziOffset + 32);
    putBytes(other, kHanziOffset, Bytes(32, 0x3C));
    writeFile(path, other);
    // Answers the next file chooser with path and records each chooser shown in seen.
    ChooserDriver chooser(path);
    QTest::keySequence(&dialog, QKeySequence(Qt::CTRL | Qt::Key_O));
    ASSERT_EQ(chooser.seen.size(), 1u);
    EXPECT_EQ(chooser.seen.front().title, QStringLiteral("选择汉字库文件"));
    ASSERT_TRUE(dialog.library().has_value());
    // The paths are compared in canonical form, since the chooser may hand back another spelling
    // of the same file.
    EXPECT_EQ(canonical(dialog.library()->path()), canonical(path));
    EXPECT_EQ(statusOf(dialog),
              QStringLiteral("汉字库: ") + QString::fromStdString(dialog.library()->path()) +
                  QStringLiteral("\n输入一个字符, 按 Enter"));

    dialog.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput)->setText(QStringLiteral("啊"));
    dialog.button(kIdOk)->click();
    // The glyph comes from the 0x3C bytes of the chosen file.
    EXPECT_EQ(glyphBytes(dialog), Bytes(32, 0x3C));
    EXPECT_TRUE(messages_.seen().empty());
}

enum class Occupant { Fifo, Device, Folder };

struct NotAFileCase {
    const char* name;
    Occupant occupant;
    const char* reason;
};

// Names each failing row by its label.
void PrintTo(const NotAFileCase& row, std::ostream* out) { *out << row.name; }

const NotAFileCase kNotAFileCases[] = {
    {"Fifo", Occupant::Fifo, "是命名管道 (FIFO), 不是汉字库文件"},
    {"LinkToDevZero", Occupant::Device, "是字符设备, 不是汉字库文件"},
    {"Folder", Occupant::Folder, "是文件夹, 不是汉字库文件"},
};

class GlyphEditorNotAFile : public GlyphEditorDialogTest, public ::testing::WithParamInterface<NotAFileCase> {
protected:
    // Puts the row's occupant at `path`. A FIFO is watched: should anything open it, the watch lets
    // the open go on at once, so the test ends and tells.
    void occupy(const std::string& path)
    {
        // Clears whatever is at path, a file or a folder, before putting the occupant there.
        std::filesystem::remove_all(path);
        switch (GetParam().occupant) {
        case Occupant::Fifo:
            fifos_.push_back(std::make_unique<FifoWatch>(path));
            // A FIFO that could not be made fails the test here.
            ASSERT_TRUE(fifos_.back()->made());
            break;
        case Occupant::Device:
            // /dev/zero is reached through a symlink, so its kind, a character device, must be
            // judged from the target.
            std::filesystem::create_symlink("/dev/zero", path);
            break;
        case Occupant::Folder:
            std::filesystem::create_directory(path);
            break;
        }
    }

    std::vector<std::unique_ptr<FifoWatch>> fifos_;
};

// A FIFO would hang the window on an open that waits for a writer; /dev/zero would read as a library
// of zeros and take a save without keeping it. Neither is opened, wherever it turns up.
TEST_P(GlyphEditorNotAFile, IsRefusedWithItsKindAtTheStartAtCtrlOAtALoadAndAtASave)
{
    const QString reason = QString::fromUtf8(GetParam().reason);
    const std::string other = directory_.file("other.lib");
    // other.lib is occupied from the start, and its refusal is checked at construction and at
    // Ctrl+O.
    occupy(other);
    ::testing::internal::CaptureStderr();
    {
        // The block closes the started dialog before the fixture's own dialog is used again.
        GlyphEditorDialog started(other);
        started.show();
        ASSERT_TRUE(messages_.waitFor(1));
        EXPECT_EQ(messages_.seen().back().informativeText, reason);
        EXPECT_FALSE(started.library().has_value());
    }

    // Makes the fixture's dialog active again so that key sequences reach it.
    QApplication::setActiveWindow(&dialog_);
    load("啊");
    // The chooser takes files only: a folder chosen there is opened as a folder, not handed back.
    const bool chosen = GetParam().occupant != Occupant::Folder;
    if (chosen) {
        ChooserDriver chooser(other);
        keys(QKeySequence(Qt::CTRL | Qt::Key_O));
        ASSERT_TRUE(messages_.waitFor(2));
        EXPECT_EQ(messages_.seen().back().informativeText, reason);
        // The refused choice leaves hz16.lib as the library.
        EXPECT_EQ(dialog_.library()->path(), kName);
        QApplication::setActiveWindow(&dialog_);
    }

    // Now hz16.lib itself is occupied, so the next load is refused with the same reason.
    occupy(kName);
    load("A");
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n") + reason);
    EXPECT_FALSE(dialog_.hasGlyph());

    // A real file comes back for the load and the edit, and is occupied again just before the
    // save.
    std::filesystem::remove_all(kName);
    writeFile(kName, font_);
    load("A");
    press(cellPoint(0, 0));
    occupy(kName);
    save();
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n保存失败, ") + reason);
    EXPECT_TRUE(saveButton()->isEnabled());
    const std::string otherLine = "glyphpad: " + other + ": " + GetParam().reason;
    const std::string libraryLine = std::string("glyphpad: hz16.lib: ") + GetParam().reason;
    // One line each for the start, Ctrl+O, the load and the save; the folder row never reaches
    // Ctrl+O, so its first other.lib line goes.
    std::vector<std::string> lines{otherLine, otherLine, libraryLine, libraryLine};
    if (!chosen)
        lines.erase(lines.begin());
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()), lines);
    // No FIFO was ever opened for reading.
    for (const auto& fifo : fifos_)
        EXPECT_FALSE(fifo->sawReader());
}

INSTANTIATE_TEST_SUITE_P(Occupants, GlyphEditorNotAFile, ::testing::ValuesIn(kNotAFileCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(GlyphEditorDialogTest, CtrlOKeepsTheLibraryWhenTheChooserIsCancelledOrItsChoiceCannotBeRead)
{
    load("啊");
    // Kept to show that neither failed Ctrl+O changes what the status shows.
    const QString shown = status();
    {
        // A chooser that is cancelled.
        ChooserDriver cancelled(std::nullopt);
        keys(QKeySequence(Qt::CTRL | Qt::Key_O));
        ASSERT_EQ(cancelled.seen.size(), 1u);
    }
    EXPECT_EQ(dialog_.library()->path(), kName);
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(status(), shown);

    const std::string unreadable = directory_.file("locked.lib");
    writeFile(unreadable, font_);
    forbidReading(unreadable);
    QApplication::setActiveWindow(&dialog_);   // the window manager's part once the chooser has closed
    {
        ChooserDriver chooser(unreadable);
        ::testing::internal::CaptureStderr();
        // The error line this writes is captured and dropped; only the message box is checked.
        keys(QKeySequence(Qt::CTRL | Qt::Key_O));
        ASSERT_TRUE(messages_.waitFor(1));
        ::testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(messages_.seen().front().informativeText, QStringLiteral("无法打开: 权限不够"));
    QApplication::setActiveWindow(&dialog_);   // the window manager's part once a box has closed
    EXPECT_EQ(dialog_.library()->path(), kName);
    // The glyph stays loaded from hz16.lib.
    EXPECT_TRUE(dialog_.hasGlyph());
    EXPECT_EQ(status(), shown);
    press(cellPoint(0, 0));
    save();
    // Saving still goes to hz16.lib, with bit 7 of the first byte of 啊's slot now lit.
    EXPECT_EQ(readFile(kName), fontWith(kHanziOffset, [] {
                  Bytes slot = hanziSlot();
                  slot[0] |= 0x80;
                  return slot;
              }()));
}

}  // namespace

}  // namespace glyphfeed
