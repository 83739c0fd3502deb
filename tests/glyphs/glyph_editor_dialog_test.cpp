#include <QImage>
#include <QPaintEvent>

#include "glyph_editor_fixture.h"

using glyphs::GlyphBuffer;
using glyphs::GlyphCell;
using glyphs::GlyphEditorDialog;
using namespace glyphs::testing;

namespace {

TEST_F(GlyphEditorDialogTest, TypingALetterShowsItsRowsInTheLeftHalf)
{
    load("A");
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 16; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            const bool lit = column < 8 && (kLetterASlot[row] & (0x80 >> column));
            EXPECT_EQ(dialog_.glyph().dot(row, column), lit);
        }
    }
    EXPECT_EQ(hexText(), kLetterAHex);
    EXPECT_EQ(input()->selectedText(), "A");
    EXPECT_FALSE(saveButton()->isEnabled());

    type("B");
    EXPECT_EQ(input()->text(), "B");
}

TEST_F(GlyphEditorDialogTest, TypingAHanziShowsAllThirtyTwoBytes)
{
    load("啊");
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    EXPECT_EQ(input()->selectedText(), "啊");
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(messages_.seen().empty());
}

TEST_F(GlyphEditorDialogTest, GridIsPaintedWhiteForLitAndBlackForDarkDotsWithGapsBetween)
{
    load("A");
    ASSERT_FALSE(grid()->hasFocus());
    const QColor background = dialog_.palette().color(QPalette::Window);
    ASSERT_NE(background, QColor(Qt::white));
    ASSERT_NE(background, QColor(Qt::black));
    const QImage image = dialog_.grab().toImage();
    EXPECT_EQ(image.pixelColor(cellPoint(1, 3)), QColor(Qt::white));    // row 0x18
    EXPECT_EQ(image.pixelColor(cellPoint(1, 3) + QPoint(1, 1)), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(cellPoint(1, 2)), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(cellPoint(3, 9)), QColor(Qt::black));    // the unused right half
    EXPECT_EQ(image.pixelColor(cellPoint(1, 3) + QPoint(2, 0)), background);
    EXPECT_EQ(image.pixelColor(cellPoint(1, 3) + QPoint(0, 2)), background);
    // Without the keyboard focus no cursor is drawn: every gap line around the cells is background.
    for (int line = 0; line <= 16; ++line) {
        SCOPED_TRACE(line);
        EXPECT_EQ(image.pixelColor(glyphs::kGridLeft - 1 + 4 * line, glyphs::kGridTop + 1), background);
        EXPECT_EQ(image.pixelColor(glyphs::kGridLeft + 1, glyphs::kGridTop - 1 + 4 * line), background);
    }
}

// Collects the regions a widget repaints.
class PaintSpy : public QObject {
public:
    QRegion painted;

protected:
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
    const QPoint cell = grid()->mapFrom(&dialog_, cellPoint(0, 0));
    load("A");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cell); }, 5000));
    paints.painted = QRegion();
    press(cellPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cell); }, 5000));
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_EQ(hexText().left(5), "0x80,");
}

// Characters whose slot would belong to another character: lead byte 0xA0 (犪 is A0 E1, where "A"
// lies), trail bytes below 0xA1 (癅 is B0 40, ˊ is A8 40), the lead bytes below 0xA0 (亖 is 81 81).
TEST_F(GlyphEditorDialogTest, InputsWithoutAGlyphOfTheirOwnReadShowAndWriteNothing)
{
    load("A");
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    const QString shownHex = hexText();
    std::filesystem::remove(kName);   // a read would now be reported on standard error
    for (const char* text : {"", "AB", "啊A", "€", "😀", "亖", "犪", "癅", "ˊ"}) {
        SCOPED_TRACE(text);
        ::testing::internal::CaptureStderr();
        load(QString::fromUtf8(text));
        EXPECT_TRUE(glyphpadLines(::testing::internal::GetCapturedStderr()).empty());
        EXPECT_EQ(glyphBytes(dialog_), edited);
        EXPECT_EQ(hexText(), shownHex);
        EXPECT_TRUE(saveButton()->isEnabled());
    }
    EXPECT_TRUE(messages_.seen().empty());
    writeFile(kName, font_);
    save();
    Bytes slot(kLetterASlot.begin(), kLetterASlot.begin() + 16);
    slot[0] = 0x80;
    slot.resize(32, 0);
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));
}

TEST_F(GlyphEditorDialogTest, PressesBeforeAnyLoadChangeNothing)
{
    std::filesystem::remove(kName);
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
    std::optional<GlyphCell> changed;
    bool enablesSave;
};

void PrintTo(const PressCase& row, std::ostream* out) { *out << row.name; }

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
    GlyphBuffer expected = dialog_.glyph();
    if (c.changed)
        expected.setDot(c.changed->row, c.changed->column, c.button == Qt::LeftButton);

    press(c.position, c.button);
    EXPECT_EQ(dialog_.glyph().bytes(), expected.bytes());
    EXPECT_EQ(hexText(), QString::fromStdString(expected.hexText()));
    EXPECT_EQ(saveButton()->isEnabled(), c.enablesSave);
}

INSTANTIATE_TEST_SUITE_P(Presses, GlyphEditorDialogPress, ::testing::ValuesIn(kPressCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphEditorDialogTest, PressOutsideTheGridKeepsSaveEnabledAfterAnEdit)
{
    load("啊");
    press(cellPoint(0, 0));
    press(QPoint(10, 10));
    EXPECT_TRUE(saveButton()->isEnabled());
}

TEST_F(GlyphEditorDialogTest, SavingASingleByteGlyphWritesItsRowsAndSixteenZeros)
{
    load("A");
    press(cellPoint(0, 0));
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes slot(kLetterASlot.begin(), kLetterASlot.begin() + 16);
    slot[0] = 0x80;
    slot.resize(32, 0);
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));

    press(cellPoint(1, 3), Qt::RightButton);
    EXPECT_TRUE(saveButton()->isEnabled());
    save();
    slot[1] = 0x08;
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_TRUE(messages_.seen().empty());
}

TEST_F(GlyphEditorDialogTest, SavingAnUnchangedHanziLeavesTheFileByteIdentical)
{
    load("啊");
    press(cellPoint(0, 12));   // already lit
    ASSERT_TRUE(saveButton()->isEnabled());
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(readFile(kName), font_);
}

TEST_F(GlyphEditorDialogTest, SlotBeyondTheEndOfAShortFileShowsZerosAndSavesAtItsOffset)
{
    Bytes shortFont(font_.begin(), font_.begin() + kLetterAOffset + 32);
    writeFile(kName, shortFont);
    load("A");
    load("啊");
    EXPECT_EQ(glyphBytes(dialog_), Bytes(32, 0));
    EXPECT_EQ(hexText().count("0x00,"), 32);

    press(cellPoint(0, 0));
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes expected = shortFont;
    expected.resize(kHanziOffset + 32, 0);
    expected[kHanziOffset] = 0x80;
    EXPECT_EQ(readFile(kName), expected);
}

TEST_F(GlyphEditorDialogTest, ALibraryGivenByPathIsTheOneReadAndWritten)
{
    std::filesystem::create_directory("fonts");
    const std::string path = directory_.file("fonts/other.lib");
    Bytes other = patternBytes(kHanziOffset + 32);
    putBytes(other, kHanziOffset, Bytes(32, 0x0F));
    writeFile(path, other);
    GlyphEditorDialog dialog(path);
    dialog.show();
    dialog.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput)->setText(QStringLiteral("啊"));
    dialog.button(ui::kIdOk)->click();
    EXPECT_EQ(glyphBytes(dialog), Bytes(32, 0x0F));
    QWidget* otherGrid = dialog.findChild<QWidget*>(QStringLiteral("grid"));
    QTest::mouseClick(otherGrid, Qt::LeftButton, Qt::NoModifier, otherGrid->mapFrom(&dialog, cellPoint(0, 0)));
    dialog.button(GlyphEditorDialog::kIdSave)->click();
    Bytes slot(32, 0x0F);
    slot[0] = 0x8F;
    putBytes(other, kHanziOffset, slot);
    EXPECT_EQ(readFile(path), other);
    EXPECT_EQ(readFile(kName), font_);
}

struct SpoilCase {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
    const char* failure;   // glyphpad's line on standard error, after the path
};

void PrintTo(const SpoilCase& row, std::ostream* out) { *out << row.name; }

void removeFile(const std::filesystem::path& path) { std::filesystem::remove(path); }

const SpoilCase kLoadSpoils[] = {
    {"Missing", removeFile, "cannot open for reading: No such file or directory"},
    {"Directory", makeDirectory, "cannot read: Is a directory"},
};

class GlyphEditorDialogUnusableAtLoad : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtLoad, LoadChangesNothingAndSaysWhyOnStandardErrorOnly)
{
    load("啊");
    GetParam().spoil(kName);

    ::testing::internal::CaptureStderr();
    load("A");
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{std::string("glyphpad: hz16.lib: ") + GetParam().failure});
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    press(cellPoint(0, 9));   // still 啊: the right half answers
    EXPECT_TRUE(dialog_.glyph().dot(0, 9));
    EXPECT_TRUE(messages_.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtLoad, ::testing::ValuesIn(kLoadSpoils),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GlyphEditorDialogTest, AReadOnlyLibraryIsShownAndASaveIntoItFailsAsAnyFailedSave)
{
    makeReadOnly(kName);
    load("啊");
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    press(cellPoint(0, 0));

    ::testing::internal::CaptureStderr();
    save();
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{"glyphpad: hz16.lib: cannot open for writing: Permission denied"});
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(dialog_.glyph().dot(0, 0));
    EXPECT_TRUE(messages_.seen().empty());
    EXPECT_EQ(readFile(kName), font_);
}

const SpoilCase kSaveSpoils[] = {
    {"Disappears", removeFile, "cannot open for writing: No such file or directory"},
    {"TurnsReadOnly", makeReadOnly, "cannot open for writing: Permission denied"},
    {"TurnsIntoADirectory", makeDirectory, "cannot open for writing: Is a directory"},
    {"WritesFailOnFlush", makeWritesFail, "cannot write: No space left on device"},
};

class GlyphEditorDialogUnusableAtSave : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtSave, SaveKeepsTheEditAndTheButtonEnabledUntilItReachesTheFile)
{
    load("A");
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    GetParam().spoil(kName);

    ::testing::internal::CaptureStderr();
    save();
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              std::vector<std::string>{std::string("glyphpad: hz16.lib: ") + GetParam().failure});
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(glyphBytes(dialog_), edited);
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_TRUE(messages_.seen().empty());

    std::filesystem::remove_all(kName);
    writeFile(kName, font_);
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes slot(kLetterASlot.begin(), kLetterASlot.begin() + 16);
    slot[0] = 0x80;
    slot.resize(32, 0);
    EXPECT_EQ(readFile(kName), fontWith(kLetterAOffset, slot));
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtSave, ::testing::ValuesIn(kSaveSpoils),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
