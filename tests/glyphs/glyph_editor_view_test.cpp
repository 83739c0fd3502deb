/*
 * Drives the real glyph editor dialog through the fixture's keys, input method and mouse, and
 * checks what it paints and where its controls sit. paintingRule gives the expected 1× colour of
 * each client pixel, and the zoomed tests compare every pixel of a zoom-times larger image against
 * it at (x / zoom, y / zoom). The zoom tests also check that the level is stored in the isolated
 * settings, and that a later dialog reads it back. The other tests cover the hex box's line
 * breaking and copying, the two-line status line and its accessibility role, and the hatched area
 * that takes no dots.
 */
#include <QAccessible>
#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QWheelEvent>
#include <map>

#include "glyph_editor_fixture.h"
#include "glyph_grid_view.h"

namespace glyphfeed {

using namespace glyph_fixtures;

namespace {

// What glyphpad has always painted at (x, y) of its client area at 1×: cell (r, c) as the 3 × 3
// pixels from (57 + 4c, 49 + 4r), white for a lit dot and black for a dark one, and between the
// cells the dialog's background.
QColor paintingRule(const GlyphBuffer& glyph, int x, int y, const QColor& background)
{
    const int column = (x - 57) / 4;
    // The test for x < 57 and y < 49 below is needed because integer division truncates toward
    // zero. For example, x = 55 gives (55 − 57) / 4 = 0, which is column 0.
    const int row = (y - 49) / 4;
    // An offset whose remainder mod 4 is 3 is the gap pixel after a cell: x = 60 is a gap, while x
    // = 61 is column 1. Column 16, which starts at x = 121, is past the grid.
    if (x < 57 || y < 49 || column > 15 || row > 15 || (x - 57) % 4 == 3 || (y - 49) % 4 == 3)
        return background;
    return glyph.dot(row, column) ? QColor(Qt::white) : QColor(Qt::black);
}

bool isCellColour(const QColor& colour) { return colour == QColor(Qt::white) || colour == QColor(Qt::black); }

void wheel(QWidget* target, int angle, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    // An angle of 120 is one wheel notch. The event is aimed at the widget's centre and carries
    // Ctrl unless the caller says otherwise.
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

class GlyphEditorZoomed : public GlyphEditorDialogTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        GlyphEditorDialogTest::SetUp();
        // setZoom returns the level it actually applied, and that can be less than requested if
        // the screen is too small.
        ASSERT_EQ(dialog_.setZoom(GetParam()), GetParam())
            << "ctest gives the offscreen screen room for four times the dialog; run the tests through it";
    }
};

TEST_P(GlyphEditorZoomed, TheGridIsTheOneTimesPaintingRuleWithEveryPixelTimesTheZoom)
{
    const int zoom = GetParam();
    load("啊");
    // The drag lights row 5 from column 1 to 14, and the right press clears the corner cell, so
    // the image holds both lit and dark dots.
    drag({cellPoint(5, 1, zoom), cellPoint(5, 14, zoom)});
    press(cellPoint(15, 15, zoom), Qt::RightButton);
    // Moving focus away from the grid keeps its cursor frame out of the image, so only the
    // painting rule decides the pixels.
    input()->setFocus();   // no cursor
    ASSERT_EQ(dialog_.glyph().dot(5, 14), true);
    ASSERT_EQ(dialog_.glyph().dot(15, 15), false);

    const QImage image = dialog_.grab().toImage();
    const QColor background = dialog_.palette().color(QPalette::Window);
    // The grid and a band of background around it.
    for (int y = 45 * zoom; y < 117 * zoom; ++y)
        for (int x = 53 * zoom; x < 125 * zoom; ++x)
            ASSERT_EQ(image.pixelColor(x, y), paintingRule(dialog_.glyph(), x / zoom, y / zoom, background))
                << "pixel " << x << "," << y;
}

TEST_P(GlyphEditorZoomed, TheControlsTheGridAndTheFontAreTheirOwnSizeTimesTheZoom)
{
    const int zoom = GetParam();
    GlyphEditorDialog own{std::string(kName)};
    // A new dialog opens at the zoom stored in the settings, so this one is forced to 1× to serve
    // as the reference.
    own.setZoom(1);
    EXPECT_EQ(dialog_.size(), own.size() * zoom);
    for (int id : {GlyphEditorDialog::kIdInput, kIdOk, GlyphEditorDialog::kIdSave, GlyphEditorDialog::kIdHexText,
                   GlyphEditorDialog::kIdStatus}) {
        const QRect rect = own.control(id)->geometry();
        EXPECT_EQ(dialog_.control(id)->geometry(),
                  QRect(rect.topLeft() * zoom, rect.size() * zoom)) << id;
    }
    // 16 cells at a 4-pixel pitch make 64 pixels, and the grid starts one pixel before the first
    // cell, at 56.
    EXPECT_EQ(grid()->geometry(), QRect(QPoint(56, 48) * zoom, QSize(65, 65) * zoom));
    EXPECT_EQ(dialog_.font().pixelSize(), own.font().pixelSize() * zoom);
    EXPECT_EQ(hexBox()->font().pixelSize(), dialog_.font().pixelSize());
}

TEST_P(GlyphEditorZoomed, APressHitsTheCellUnderThePointer)
{
    const int zoom = GetParam();
    load("A");
    // At 1× this lands on x = 84, which is (84 − 57) mod 4 = 3, the gap after column 6. The press
    // still toggles column 6.
    press(cellPoint(2, 6, zoom) + QPoint(zoom * 2, zoom * 2));   // the gap pixel belongs to the cell
    press(cellPoint(3, 9, zoom));                                // the unused half
    GlyphBuffer expected;
    GlyphSlotBytes slot{};
    std::copy(kLetterASlot.begin(), kLetterASlot.end(), slot.begin());
    expected.load(slot, 1);
    // Row 2 is 0x24 = 00100100. Lighting column 6 makes it 0x26, and the press in the unused half
    // changes nothing.
    expected.setDot(2, 6, true);
    EXPECT_EQ(dialog_.glyph().bytes(), expected.bytes());
}

// Every visual line of the box, as it breaks them.
std::vector<QString> shownLines(const QPlainTextEdit& box)
{
    std::vector<QString> lines;
    for (QTextBlock block = box.document()->firstBlock(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        // Each layout line is one visual line after wrapping, so a block that wraps yields several
        // entries.
        for (int i = 0; i < layout->lineCount(); ++i)
            lines.push_back(block.text().mid(layout->lineAt(i).textStart(), layout->lineAt(i).textLength()));
    }
    return lines;
}

TEST_P(GlyphEditorZoomed, TheHexBoxBreaksLinesOnlyAfterAValueAndCopiesTheTextAsItIs)
{
    for (const char* character : {"A", "啊"}) {
        SCOPED_TRACE(character);
        load(QString::fromUtf8(character));
        const QString text = QString::fromStdString(dialog_.glyph().hexText());
        ASSERT_EQ(hexText(), text);
        for (const QString& line : shownLines(*hexBox())) {
            if (line.isEmpty())
                continue;
            // Each value "0xHH," is five characters long, so a line that ends in a comma with a
            // length divisible by 5 was broken only between values. The empty line is the block
            // after the final newline.
            EXPECT_TRUE(line.endsWith(QLatin1Char(',')) && line.size() % 5 == 0) << line.toStdString();
        }
        hexBox()->selectAll();
        hexBox()->copy();
        // The clipboard must hold the glyph's own text, unchanged by any wrapping.
        EXPECT_EQ(QGuiApplication::clipboard()->text(), text);
    }
}

TEST_P(GlyphEditorZoomed, ASingleByteGlyphsValuesAreAllInSightWithoutScrolling)
{
    load("A");
    // A's 16 values take two lines, so the box has nothing to scroll at any zoom.
    EXPECT_EQ(hexBox()->verticalScrollBar()->maximum(), 0);
    EXPECT_FALSE(hexBox()->verticalScrollBar()->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Zooms, GlyphEditorZoomed, ::testing::Values(1, 2, 3, 4),
                         [](const auto& row) { return std::to_string(row.param) + "x"; });

TEST_F(GlyphEditorDialogTest, ZoomKeysAndCtrlWithTheWheelScaleTheDialogInWholeStepsAndAreRemembered)
{
    load("啊");
    const auto expectZoom = [&](int zoom) {
        EXPECT_EQ(dialog_.scale(), zoom);
        EXPECT_EQ(settings_.value(QStringLiteral("GlyphEditor/Zoom")).toInt(), zoom);
    };
    keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // The zoom starts at 1, so two steps make 3. Five more steps stop at 4, Ctrl+0 returns to 1,
    // and Ctrl+- cannot go below 1.
    expectZoom(3);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    expectZoom(2);
    for (int i = 0; i < 5; ++i)
        keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    expectZoom(4);
    keys(QKeySequence(Qt::CTRL | Qt::Key_0));
    expectZoom(1);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Minus));
    expectZoom(1);

    // Over the text box too, which would otherwise zoom its own text.
    wheel(hexBox()->viewport(), 120);
    expectZoom(2);
    // Matching font sizes show that Ctrl with the wheel over the box zoomed the dialog and not the
    // box's own text.
    EXPECT_EQ(hexBox()->font().pixelSize(), dialog_.font().pixelSize());
    // Half notches add up: the first 60 changes nothing, and the second completes a step to 3.
    wheel(grid(), 60);   // half a notch, as a fine-grained wheel sends
    expectZoom(2);
    wheel(grid(), 60);
    expectZoom(3);
    wheel(input(), -120);
    expectZoom(2);
    wheel(hexBox()->viewport(), 120, Qt::NoModifier);
    expectZoom(2);
    // Zooming edits nothing and raises no message box.
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_TRUE(messages_.seen().empty());
}

TEST_F(GlyphEditorDialogTest, AZoomThatCannotBeRememberedSaysSoAndIsShownAllTheSame)
{
    load("啊");
    // With a folder where the settings file belongs, the zoom cannot be written.
    QDir().mkpath(settings_.filePath());   // a folder where the settings file should be
    keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    EXPECT_EQ(dialog_.scale(), 2);
    const QString shown = status();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("啊: GB 码 B0A1, 第 2049 槽\n缩放倍数没有记住: "))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(settings_.filePath())) << shown.toStdString();
    press(cellPoint(0, 0, 2));
    // The next event replaces the note that the zoom was not remembered.
    EXPECT_EQ(status(), QStringLiteral("啊: GB 码 B0A1, 第 2049 槽\n未保存的修改"));
}

TEST_F(GlyphEditorDialogTest, AWindowOpensAtTheZoomChosenLast)
{
    EXPECT_EQ(dialog_.scale(), 1);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    GlyphEditorDialog next{std::string(kName)};
    EXPECT_EQ(next.scale(), 2);
    EXPECT_EQ(next.size(), dialog_.size());
}

TEST_F(GlyphEditorDialogTest, TheStatusLineTellsTheCharacterItsCodeAndSlotAndWhatJustHappened)
{
    load("国");
    const QString guo = QStringLiteral("国: GB 码 B9FA, 第 3290 槽\n");
    EXPECT_EQ(status(), guo + QStringLiteral("已读出"));
    press(cellPoint(0, 0));
    EXPECT_EQ(status(), guo + QStringLiteral("未保存的修改"));
    save();
    EXPECT_EQ(status(), guo + QStringLiteral("已保存"));
    press(cellPoint(0, 1));
    EXPECT_EQ(status(), guo + QStringLiteral("未保存的修改"));
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    // Undoing back to the saved state shows "已保存" again, not the loaded state.
    EXPECT_EQ(status(), guo + QStringLiteral("已保存"));
    load("A");
    EXPECT_EQ(status(), QStringLiteral("A: GB 码 41, 第 65 槽\n已读出"));
}

TEST_F(GlyphEditorDialogTest, TheStatusLineLiesUnderTheDialogsOwnControlsWhichKeepTheirPlaces)
{
    const DialogUnits& units = dialog_.units();
    EXPECT_EQ(dialog_.control(GlyphEditorDialog::kIdInput)->geometry(), units.toPixels({49, 8, 12, 12}));
    EXPECT_EQ(dialog_.control(kIdOk)->geometry(), units.toPixels({74, 7, 31, 14}));
    EXPECT_EQ(dialog_.control(GlyphEditorDialog::kIdSave)->geometry(), units.toPixels({87, 43, 26, 14}));
    EXPECT_EQ(dialog_.control(GlyphEditorDialog::kIdHexText)->geometry(), units.toPixels({10, 83, 97, 77}));
    EXPECT_EQ(grid()->geometry(), QRect(56, 48, 65, 65));
    EXPECT_EQ(dialog_.width(), units.toPixelsX(118));

    QWidget* line = dialog_.control(GlyphEditorDialog::kIdStatus);
    // 163 dialog units is below the lowest control, since the hex box ends at 83 + 77 = 160.
    EXPECT_GE(line->y(), units.toPixelsY(163));
    EXPECT_LE(line->geometry().bottom(), dialog_.height() - 1);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(line);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::StatusBar);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("状态"));

    // A long reason is shown whole at 1×.
    makeReadOnly(kName);
    load("啊");
    press(cellPoint(0, 0));
    save();
    ASSERT_TRUE(status().contains(QStringLiteral("权限不够")));
    const QLabel* text = line->findChild<QLabel*>();
    ASSERT_NE(text, nullptr);
    // heightForWidth at the label's current width shows that the wrapped permissions reason fits
    // its height.
    EXPECT_LE(text->heightForWidth(text->width()), text->height());
    EXPECT_GE(text->geometry().left(), 0);
}

TEST_F(GlyphEditorDialogTest, TheUnusedHalfOfASingleByteGlyphIsHatchedAndTakesNoPressFocusOrCursor)
{
    load("A");
    const QImage image = dialog_.grab().toImage();
    const QColor background = dialog_.palette().color(QPalette::Window);
    int hatched = 0;
    for (int y = 49; y < 113; ++y) {
        for (int x = 57; x < 121; ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Columns 0 to 7 take x from 57 to 87. Pixel 88, the gap after column 7, is skipped as
            // the boundary.
            if (x < 88) {
                ASSERT_EQ(colour, paintingRule(dialog_.glyph(), x, y, background)) << x << "," << y;
            } else if (x >= 89) {
                ASSERT_FALSE(isCellColour(colour)) << x << "," << y;
                hatched += colour != background;
            }
        }
    }
    // The right half must contain no white or black pixels. More than 100 pixels there must differ
    // from the background, which is the hatching.
    EXPECT_GT(hatched, 100);

    auto* view = grid()->findChild<GlyphGridView*>(QString(), Qt::FindDirectChildrenOnly);
    // The view is either a direct child of the grid or the grid itself.
    view = view ? view : qobject_cast<GlyphGridView*>(grid());
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(input()->hasFocus());
    press(cellPoint(4, 12));
    // A press in the unused half does not move focus off the input.
    EXPECT_TRUE(input()->hasFocus());
    press(cellPoint(3, 2));
    ASSERT_TRUE(grid()->hasFocus());
    press(cellPoint(9, 13), Qt::RightButton);
    // A right press in the unused half leaves the cursor where the last press in the used half put
    // it.
    EXPECT_EQ(view->cursor(), (GlyphCell{3, 2}));
    for (int i = 0; i < 8; ++i)
        key(Qt::Key_Right);
    // Starting from column 2, eight presses of Right stop at column 7, the last column of the used
    // half.
    EXPECT_EQ(view->cursor(), (GlyphCell{3, 7}));
    const QImage framed = dialog_.grab().toImage();
    // The cursor frame shows in the gap left of column 7 at x = 84, one pixel inside row 3 at y =
    // 62.
    EXPECT_EQ(framed.pixelColor(57 + 4 * 7 - 1, 49 + 4 * 3 + 1), grid()->palette().color(QPalette::Highlight));
}

TEST_F(GlyphEditorDialogTest, WithoutAGlyphTheWholeGridIsHatched)
{
    // 犪 leaves the dialog without a glyph, so no pixel of the 64 × 64 cell area may be white or
    // black.
    load("犪");
    const QImage image = dialog_.grab().toImage();
    for (int y = 49; y < 113; ++y)
        for (int x = 57; x < 121; ++x)
            ASSERT_FALSE(isCellColour(image.pixelColor(x, y))) << x << "," << y;
}

}  // namespace

}  // namespace glyphfeed
