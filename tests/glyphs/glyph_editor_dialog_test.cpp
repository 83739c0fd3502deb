#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "font_file_fixture.h"
#include "glyph_editor_dialog.h"
#include "glyph_grid.h"
#include "message_box_catcher.h"
#include "scratch_directory.h"

using glyphs::GlyphBuffer;
using glyphs::GlyphCell;
using glyphs::GlyphEditorDialog;
using namespace glyphs::testing;

namespace {

constexpr char kName[] = "hz16.lib";
constexpr std::size_t kLetterAOffset = 0x41 * 32;
constexpr std::size_t kHanziOffset = 65'568;   // 啊, bytes 0xB0 0xA1

// Rows of A, then bytes that a single-byte glyph does not use.
const Bytes kLetterASlot = {0x00, 0x18, 0x24, 0x42, 0x42, 0x7E, 0x42, 0x42, 0x42, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                            0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5, 0xA5};
const char kLetterAHex[] = "0x00,0x18,0x24,0x42,0x42,0x7E,0x42,0x42,\n0x42,0x00,0x00,0x00,0x00,0x00,0x00,0x00,\n";

Bytes hanziSlot()
{
    Bytes slot(32);
    for (std::size_t i = 0; i < slot.size(); ++i)
        slot[i] = static_cast<std::uint8_t>(i * 8);
    return slot;
}
const char kHanziHex[] =
    "0x00,0x08,0x10,0x18,0x20,0x28,0x30,0x38,0x40,0x48,0x50,0x58,0x60,0x68,0x70,\n0x78,\n"
    "0x80,0x88,0x90,0x98,0xA0,0xA8,0xB0,0xB8,0xC0,0xC8,0xD0,0xD8,0xE0,0xE8,0xF0,\n0xF8,\n";

QPoint cellPoint(int row, int column)
{
    return {glyphs::kGridLeft + glyphs::kCellPitch * column + 1, glyphs::kGridTop + glyphs::kCellPitch * row + 1};
}

Bytes glyphBytes(const GlyphEditorDialog& dialog) { return Bytes(dialog.glyph().bytes().begin(), dialog.glyph().bytes().end()); }

class GlyphEditorDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        font_ = patternBytes(kHanziOffset + 32 * 8);
        putBytes(font_, kLetterAOffset, kLetterASlot);
        putBytes(font_, kHanziOffset, hanziSlot());
        writeFile(kName, font_);
        dialog_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    }

    void load(const QString& text)
    {
        input()->clear();
        type(text);
        QTest::keyClick(input(), Qt::Key_Return);
    }
    // Letters come from the keyboard, Chinese text as an input method commits it.
    void type(const QString& text)
    {
        bool ascii = true;
        for (QChar ch : text)
            ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(input(), text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(input(), &commit);
    }
    void press(QPoint position, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mousePress(&dialog_, button, Qt::NoModifier, position);
        QTest::mouseRelease(&dialog_, button, Qt::NoModifier, position);
    }
    void save() { QTest::mouseClick(saveButton(), Qt::LeftButton); }

    QLineEdit* input() const { return dialog_.controlAs<QLineEdit>(GlyphEditorDialog::kIdInput); }
    QString hexText() const { return dialog_.controlAs<QPlainTextEdit>(GlyphEditorDialog::kIdHexText)->toPlainText(); }
    QAbstractButton* saveButton() const { return dialog_.button(GlyphEditorDialog::kIdSave); }
    QColor pixel(QPoint position) { return dialog_.grab().toImage().pixelColor(position); }

    ScratchDirectory directory_{"glyphs-test"};
    WorkingDirectoryScope inDirectory_{directory_.path()};
    MessageBoxCatcher messages_;
    Bytes font_;
    GlyphEditorDialog dialog_;
};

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
}

// Collects the regions the dialog repaints.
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
    dialog_.installEventFilter(&paints);
    load("A");
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cellPoint(0, 0)); }, 5000));
    paints.painted = QRegion();
    press(cellPoint(0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.painted.contains(cellPoint(0, 0)); }, 5000));
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_EQ(hexText().left(5), "0x80,");
}

TEST_F(GlyphEditorDialogTest, InputsWithoutAGlyphChangeNothing)
{
    load("A");
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    const QString shownHex = hexText();
    for (const char* text : {"", "AB", "啊A", "€", "😀", "亖"}) {
        SCOPED_TRACE(text);
        load(QString::fromUtf8(text));
        EXPECT_EQ(glyphBytes(dialog_), edited);
        EXPECT_EQ(hexText(), shownHex);
        EXPECT_TRUE(saveButton()->isEnabled());
    }
    EXPECT_EQ(readFile(kName), font_);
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

// 啊's row 0 is 0x00 0x08: dot (0, 12) is lit, the others of that row dark.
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
    Bytes expected = font_;
    putBytes(expected, kLetterAOffset, slot);
    EXPECT_EQ(readFile(kName), expected);

    press(cellPoint(1, 3), Qt::RightButton);
    EXPECT_TRUE(saveButton()->isEnabled());
    save();
    slot[1] = 0x08;
    putBytes(expected, kLetterAOffset, slot);
    EXPECT_EQ(readFile(kName), expected);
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

TEST_F(GlyphEditorDialogTest, LoadingAnotherCharacterDropsTheEditUnsaved)
{
    load("A");
    press(cellPoint(0, 0));
    load("啊");
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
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

struct SpoilCase {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
};

void PrintTo(const SpoilCase& row, std::ostream* out) { *out << row.name; }

void removeFile(const std::filesystem::path& path) { std::filesystem::remove(path); }

const SpoilCase kLoadSpoils[] = {
    {"Missing", removeFile},
    {"NotOpenableForUpdate", makeUnopenableForUpdate},
};

class GlyphEditorDialogUnusableAtLoad : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtLoad, LoadChangesNothingAndShowsNothing)
{
    load("啊");
    GetParam().spoil(kName);
    ASSERT_FALSE(opensForUpdate(kName)) << "the fixture does not spoil the file as meant";
    const auto spoiled = std::filesystem::symlink_status(kName).type();

    load("A");
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    press(cellPoint(0, 9));   // still 啊: the right half answers
    EXPECT_TRUE(dialog_.glyph().dot(0, 9));
    save();
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_TRUE(messages_.seen().empty());
    EXPECT_EQ(std::filesystem::symlink_status(kName).type(), spoiled);
    if (std::filesystem::is_regular_file(kName)) {
        EXPECT_EQ(readFile(kName), font_);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtLoad, ::testing::ValuesIn(kLoadSpoils),
                         [](const auto& info) { return std::string(info.param.name); });

const SpoilCase kSaveSpoils[] = {
    {"Disappears", removeFile},
    {"TurnsNotOpenableForUpdate", makeUnopenableForUpdate},
    {"WritesFailOnFlush", makeWritesFail},
};

class GlyphEditorDialogUnusableAtSave : public GlyphEditorDialogTest, public ::testing::WithParamInterface<SpoilCase> {};

TEST_P(GlyphEditorDialogUnusableAtSave, SaveKeepsTheEditAndTheButtonEnabledUntilItReachesTheFile)
{
    load("A");
    press(cellPoint(0, 0));
    const Bytes edited = glyphBytes(dialog_);
    GetParam().spoil(kName);

    save();
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(glyphBytes(dialog_), edited);
    EXPECT_EQ(pixel(cellPoint(0, 0)), QColor(Qt::white));
    EXPECT_TRUE(messages_.seen().empty());

    std::filesystem::remove_all(kName);
    writeFile(kName, font_);
    save();
    EXPECT_FALSE(saveButton()->isEnabled());
    Bytes expected = font_;
    putBytes(expected, kLetterAOffset, Bytes(kLetterASlot.begin(), kLetterASlot.begin() + 16));
    expected[kLetterAOffset] = 0x80;
    putBytes(expected, kLetterAOffset + 16, Bytes(16, 0));
    EXPECT_EQ(readFile(kName), expected);
}

INSTANTIATE_TEST_SUITE_P(Files, GlyphEditorDialogUnusableAtSave, ::testing::ValuesIn(kSaveSpoils),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
