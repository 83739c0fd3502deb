/*
 * Drives the glyph editor dialog through mouse, keyboard and input-method events, and checks the
 * result in three places: the glyph's dot bytes, the hex field, and whether 保存 is enabled. The dot
 * grid is 16 rows of 2 bytes, most significant bit first. `withDots` and `hexOf` build the
 * expected bytes and hex text independently of the dialog. Two parameterized suites run a fixed
 * edit through every path that could lose it, or through the states where nothing is pending. They
 * check that the 保存/不保存/取消 question appears exactly when 保存 is enabled and that the dialog obeys
 * the answer.
 */
#include <QImage>
#include <QWindow>

#include "glyph_editor_fixture.h"

namespace glyphfeed {

using namespace glyph_fixtures;

namespace {

// Returns a copy of `bytes` with each listed cell set or cleared. Cell (row, column) is bit `0x80
// >> column % 8` of byte `2 * row + column / 8`. For example, (3, 5) is mask 0x04 in byte 6.
// Clearing a cell that is already dark leaves the bytes unchanged.
Bytes withDots(Bytes bytes, std::initializer_list<GlyphCell> cells, bool lit)
{
    for (const GlyphCell& cell : cells) {
        const std::uint8_t mask = static_cast<std::uint8_t>(0x80u >> (cell.column % 8));
        std::uint8_t& byte = bytes[static_cast<std::size_t>(2 * cell.row + cell.column / 8)];
        byte = lit ? (byte | mask) : (byte & ~mask);
    }
    return bytes;
}

// Builds the hex text the dialog should show by loading the bytes into a separate `GlyphBuffer`.
// The bytes are copied into a zero-filled slot, so they must not be longer than the slot.
QString hexOf(const Bytes& bytes)
{
    GlyphBuffer glyph;
    GlyphSlotBytes slot{};
    std::copy(bytes.begin(), bytes.end(), slot.begin());
    glyph.load(slot, 2);
    return QString::fromStdString(glyph.hexText());
}

// The loaded hanzi slot with all 16 cells of row 0 lit, so bytes 0 and 1 become 0xFF and the rest
// stay as loaded.
const Bytes kRowZeroLit = withDots(hanziSlot(), {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8},
                                                 {0, 9}, {0, 10}, {0, 11}, {0, 12}, {0, 13}, {0, 14}, {0, 15}},
                                   true);

using GlyphEditorEditing = GlyphEditorDialogTest;

TEST_F(GlyphEditorEditing, ALeftDragLightsEveryCellItCrossesEvenWhenThePointerJumps)
{
    load("啊");
    // Only the two end points are sent, so the dialog itself must fill in columns 1 to 14 between
    // the samples.
    drag({cellPoint(0, 0), cellPoint(0, 15)});
    EXPECT_EQ(glyphBytes(dialog_), kRowZeroLit);
    EXPECT_EQ(hexText(), hexOf(kRowZeroLit));
    EXPECT_TRUE(saveButton()->isEnabled());
}

TEST_F(GlyphEditorEditing, ARightDragDarkensEveryCellItCrossesAndOnlyThem)
{
    load("啊");
    // Row 15 is 0xF0 0xF8; the drag runs down column 2 from row 13 to row 15 and on past the grid.
    drag({cellPoint(13, 2), cellPoint(14, 2), cellPoint(15, 2) + QPoint(0, 20)}, Qt::RightButton);
    // Only the three crossed cells are cleared. In row 15, column 2 is mask 0x20 of 0xF0, a lit
    // dot. The point past the bottom edge must touch nothing.
    EXPECT_EQ(glyphBytes(dialog_), withDots(hanziSlot(), {{13, 2}, {14, 2}, {15, 2}}, false));
    EXPECT_EQ(hexText(), hexOf(glyphBytes(dialog_)));
}

TEST_F(GlyphEditorEditing, ADragOnASingleByteGlyphStopsAtItsLeftHalf)
{
    load("A");
    // A single-byte glyph uses only columns 0 to 7, so the drag lights those and leaves 8 to 15
    // dark.
    drag({cellPoint(9, 0), cellPoint(9, 15)});
    for (int column = 0; column < 16; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(dialog_.glyph().dot(9, column), column < 8);
    }
}

TEST_F(GlyphEditorEditing, EachStrokeIsUndoneAndRedoneWholeBackToTheLoadedGlyph)
{
    load("啊");
    // The whole drag is one undo step, and the right-button press that follows is a second step.
    drag({cellPoint(0, 0), cellPoint(0, 15)});
    press(cellPoint(0, 12), Qt::RightButton);
    const Bytes second = withDots(kRowZeroLit, {{0, 12}}, false);
    ASSERT_EQ(glyphBytes(dialog_), second);

    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(glyphBytes(dialog_), kRowZeroLit);
    EXPECT_EQ(hexText(), hexOf(kRowZeroLit));
    // Undoing back to an edited state that differs from the loaded glyph still leaves 保存 enabled.
    // Only the loaded state disables it again.
    EXPECT_TRUE(saveButton()->isEnabled());
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_EQ(hexText(), kHanziHex);
    EXPECT_FALSE(saveButton()->isEnabled());
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));   // nothing before the load
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());

    // Ctrl+Shift+Z and Ctrl+Y both redo. Each redo steps forward one stroke, matching the undos
    // above.
    keys(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    EXPECT_EQ(glyphBytes(dialog_), kRowZeroLit);
    EXPECT_TRUE(saveButton()->isEnabled());
    keys(QKeySequence(Qt::CTRL | Qt::Key_Y));
    EXPECT_EQ(glyphBytes(dialog_), second);
    EXPECT_EQ(hexText(), hexOf(second));
    keys(QKeySequence(Qt::CTRL | Qt::Key_Y));   // nothing more to redo
    EXPECT_EQ(glyphBytes(dialog_), second);
}

TEST_F(GlyphEditorEditing, ACharacterTypedOnTheGridReplacesTheInputAndEnterLoadsIt)
{
    for (const QString& text : {QStringLiteral("B"), QStringLiteral("阿")}) {
        SCOPED_TRACE(text.toStdString());
        load("啊");
        // This press changes no dot, but the question on Enter below still appears, so the press
        // leaves the dialog counting an unsaved edit.
        press(cellPoint(0, 0), Qt::RightButton);   // dark already: an edit that changes no dot
        ASSERT_TRUE(grid()->hasFocus());
        // ASCII text is typed as key clicks. Other text arrives as an input-method commit string
        // sent straight to the grid.
        if (text.at(0).unicode() < 0x80) {
            QTest::keyClicks(grid(), text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(grid(), &commit);
        }
        EXPECT_EQ(input()->text(), text);
        EXPECT_TRUE(input()->hasFocus());
        // Typing only moves the character into the input box. The dots stay as loaded until Enter.
        EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
        messages_.answerWith(QMessageBox::Discard);
        const std::size_t asked = messages_.seen().size();
        // Enter asks exactly one question. Answering 不保存 then loads the new character, which
        // disables 保存 and replaces the dots.
        QTest::keyClick(input(), Qt::Key_Return);
        EXPECT_EQ(messages_.seen().size(), asked + 1);
        QApplication::setActiveWindow(&dialog_);   // the window manager's part once a box has closed
        EXPECT_FALSE(saveButton()->isEnabled());
        EXPECT_NE(glyphBytes(dialog_), hanziSlot());
    }
}

TEST_F(GlyphEditorEditing, CtrlZInTheInputBoxUndoesItsTypingAndLeavesTheDots)
{
    load("啊");
    press(cellPoint(0, 0));
    input()->setFocus();
    // Typing is appended after the loaded character, so the box reads "啊B".
    QTest::keyClick(input(), Qt::Key_End);
    type("B");
    ASSERT_EQ(input()->text(), "啊B");
    // With the input box focused, Ctrl+Z undoes its text and not the dot stroke, so the glyph and
    // 保存 keep the press.
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(input()->text(), "啊");
    EXPECT_EQ(glyphBytes(dialog_), withDots(hanziSlot(), {{0, 0}}, true));
    EXPECT_TRUE(saveButton()->isEnabled());
}

TEST_F(GlyphEditorEditing, UndoStopsAtTheLastSave)
{
    load("啊");
    press(cellPoint(0, 0));
    save();
    press(cellPoint(0, 1));
    // The second Ctrl+Z finds nothing before the save to undo. The dots stay as saved, 保存 stays
    // disabled, and the file still holds the saved dot.
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(glyphBytes(dialog_), withDots(hanziSlot(), {{0, 0}}, true));
    EXPECT_FALSE(saveButton()->isEnabled());
    EXPECT_EQ(readFile(kName), fontWith(kHanziOffset, withDots(hanziSlot(), {{0, 0}}, true)));
}

TEST_F(GlyphEditorEditing, APressGivesTheGridTheFocusAndItsCursorWhichTheKeysMoveAndFlip)
{
    load("啊");
    ASSERT_TRUE(input()->hasFocus());
    press(cellPoint(2, 3));
    ASSERT_TRUE(grid()->hasFocus());
    // Two Right presses and one Down press move the cursor from (2, 3) to (3, 5).
    key(Qt::Key_Right);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Space);   // (3, 5): row 3 is 0x30 0x38, so dark, now lit
    Bytes expected = withDots(hanziSlot(), {{2, 3}, {3, 5}}, true);
    EXPECT_EQ(glyphBytes(dialog_), expected);
    EXPECT_EQ(hexText(), hexOf(expected));
    key(Qt::Key_Space);
    EXPECT_EQ(glyphBytes(dialog_), withDots(hanziSlot(), {{2, 3}}, true));

    // The three undos take back the second Space, then the first Space, then the press at (2, 3).
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));   // each Space is a stroke of its own
    EXPECT_EQ(glyphBytes(dialog_), expected);
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
    EXPECT_EQ(glyphBytes(dialog_), hanziSlot());
    EXPECT_FALSE(saveButton()->isEnabled());
}

TEST_F(GlyphEditorEditing, TheCursorIsFramedInTheGapLinesOnlyWhileTheGridHasTheFocus)
{
    load("啊");
    // A right press leaves the cell dark and places the cursor frame on it.
    press(cellPoint(4, 6), Qt::RightButton);
    const QColor highlight = grid()->palette().color(QPalette::Highlight);
    const QColor background = dialog_.palette().color(QPalette::Window);
    ASSERT_NE(highlight, background);
    // The frame runs through the gap lines around cell (4, 6): x 80 and 84, y 64 and 68.
    const QPoint frame[] = {{80, 66}, {84, 66}, {82, 64}, {82, 68}};
    const QPoint elsewhere[] = {{76, 66}, {88, 66}, {82, 60}, {82, 72}};
    QImage image = dialog_.grab().toImage();
    for (QPoint point : frame)
        EXPECT_EQ(image.pixelColor(point), highlight) << point.x() << "," << point.y();
    for (QPoint point : elsewhere)
        EXPECT_EQ(image.pixelColor(point), background) << point.x() << "," << point.y();
    EXPECT_EQ(image.pixelColor(cellPoint(4, 6)), QColor(Qt::black));

    // Once the focus moves to the input box, the same gap pixels return to background, so the
    // frame is drawn only while the grid has the focus.
    input()->setFocus();
    image = dialog_.grab().toImage();
    for (QPoint point : frame)
        EXPECT_EQ(image.pixelColor(point), background) << point.x() << "," << point.y();
}

TEST_F(GlyphEditorEditing, TheCursorStaysOnTheCellsTheGlyphUses)
{
    load("A");
    // The glyph is one byte wide, so Right at column 7 and Down at row 15 leave the cursor in
    // place. Space then lights (15, 7), which the press had darkened, and never reaches (15, 8).
    press(cellPoint(15, 7), Qt::RightButton);
    key(Qt::Key_Right);
    key(Qt::Key_Down);
    key(Qt::Key_Space);
    EXPECT_TRUE(dialog_.glyph().dot(15, 7));
    EXPECT_FALSE(dialog_.glyph().dot(15, 8));
}

// Unsaved dots and the ways they could be lost.
enum class Trigger {
    Escape,
    TitleBarClose,
    EnterOnAnotherCharacter,
    EnterOnTheSameCharacter,
    EnterOnACharacterWithoutASlot,
    OpenAnotherLibrary,
};

// Gives each trigger a fixed name, used to build readable test names for the parameterized suite.
const char* triggerName(Trigger trigger)
{
    switch (trigger) {
    case Trigger::Escape:
        return "Escape";
    case Trigger::TitleBarClose:
        return "TitleBarClose";
    case Trigger::EnterOnAnotherCharacter:
        return "EnterOnAnotherCharacter";
    case Trigger::EnterOnTheSameCharacter:
        return "EnterOnTheSameCharacter";
    case Trigger::EnterOnACharacterWithoutASlot:
        return "EnterOnACharacterWithoutASlot";
    case Trigger::OpenAnotherLibrary:
        return "OpenAnotherLibrary";
    }
    return "";
}

struct QuestionCase {
    Trigger trigger;
    QMessageBox::StandardButton answer;
};

// Any answer other than Save or Discard is named Cancel. Discard is named DontSave to match the
// 不保存 button.
std::string questionCaseName(const QuestionCase& c)
{
    const char* answer = c.answer == QMessageBox::Save ? "Save" : c.answer == QMessageBox::Discard ? "DontSave" : "Cancel";
    return std::string(triggerName(c.trigger)) + "Then" + answer;
}

// Lets gtest print a failing parameter by its case name instead of as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) { *out << questionCaseName(c); }

class GlyphEditorQuestion : public GlyphEditorDialogTest, public ::testing::WithParamInterface<QuestionCase> {
protected:
    // Performs the action named by `trigger` while an edit is pending. For OpenAnotherLibrary, a
    // second library file is written and its path is queued for the chooser before Ctrl+O. The
    // chooser count is recorded before the driver goes out of scope.
    void pull(Trigger trigger)
    {
        switch (trigger) {
        case Trigger::Escape:
            QTest::keyClick(grid(), Qt::Key_Escape);
            return;
        case Trigger::TitleBarClose:
            dialog_.windowHandle()->close();
            return;
        case Trigger::EnterOnAnotherCharacter:
            load("阿");
            return;
        case Trigger::EnterOnTheSameCharacter:
            load("啊");
            return;
        case Trigger::EnterOnACharacterWithoutASlot:
            load("犪");
            return;
        case Trigger::OpenAnotherLibrary: {
            writeFile("other.lib", font_);
            ChooserDriver chooser(directory_.file("other.lib"));
            keys(QKeySequence(Qt::CTRL | Qt::Key_O));
            choosersSeen_ = chooser.seen.size();
            return;
        }
        }
    }
    // How many chooser dialogs the OpenAnotherLibrary trigger actually opened.
    std::size_t choosersSeen_ = 0;
    // Only Escape and the title-bar close are meant to hide the dialog. The other triggers keep it
    // visible.
    bool closes(Trigger trigger) const { return trigger == Trigger::Escape || trigger == Trigger::TitleBarClose; }
};

TEST_P(GlyphEditorQuestion, AsksBeforeUnsavedDotsAreLostAndDoesWhatTheAnswerSays)
{
    const QuestionCase& c = GetParam();
    load("啊");
    drag({cellPoint(0, 0), cellPoint(0, 15)});
    messages_.answerWith(c.answer);

    pull(c.trigger);
    ASSERT_EQ(messages_.seen().size(), 1u);
    const MessageBoxCatcher::Seen& box = messages_.seen().front();
    EXPECT_EQ(box.caption, QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(box.text, QStringLiteral("点阵已修改,是否保存?"));
    EXPECT_EQ(box.icon, QMessageBox::NoIcon);
    // The buttons are sorted so the check does not depend on their order in the box.
    QStringList buttons = box.buttonTexts;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("不保存"), QStringLiteral("保存"), QStringLiteral("取消")}));
    EXPECT_EQ(box.owner, &dialog_);

    const bool savedToo = c.answer == QMessageBox::Save;
    const bool goesOn = c.answer != QMessageBox::Cancel;
    // The file changes only on Save, and then holds exactly the row-0 edit at the hanzi offset.
    EXPECT_EQ(readFile(kName), savedToo ? fontWith(kHanziOffset, kRowZeroLit) : font_);
    if (closes(c.trigger)) {
        EXPECT_EQ(dialog_.isVisible(), !goesOn);
    } else {
        EXPECT_TRUE(dialog_.isVisible());
    }
    // Cancel keeps the pending edit and 保存 enabled, whatever the trigger.
    if (!goesOn) {
        EXPECT_EQ(glyphBytes(dialog_), kRowZeroLit);
        EXPECT_TRUE(saveButton()->isEnabled());
    } else if (c.trigger == Trigger::EnterOnAnotherCharacter) {
        EXPECT_EQ(glyphBytes(dialog_), Bytes(font_.begin() + kOtherHanziOffset, font_.begin() + kOtherHanziOffset + 32));
        EXPECT_FALSE(saveButton()->isEnabled());
    } else if (c.trigger == Trigger::EnterOnTheSameCharacter) {
        // Reloading the same character reads it back from the file, so it shows the edit only if
        // Save wrote it.
        EXPECT_EQ(glyphBytes(dialog_), savedToo ? kRowZeroLit : hanziSlot());
        EXPECT_FALSE(saveButton()->isEnabled());
    } else if (c.trigger == Trigger::EnterOnACharacterWithoutASlot || c.trigger == Trigger::OpenAnotherLibrary) {
        EXPECT_FALSE(dialog_.hasGlyph());
        EXPECT_FALSE(saveButton()->isEnabled());
    }
    // The question comes before the chooser. On Cancel no chooser opens and the library path stays
    // as before.
    if (c.trigger == Trigger::OpenAnotherLibrary) {
        // The question comes first; "取消" leaves no chooser to answer.
        EXPECT_EQ(choosersSeen_, goesOn ? 1u : 0u);
        EXPECT_EQ(dialog_.library()->path() == kName, !goesOn);
    }
}

// Crosses all 6 triggers with all 3 answers to make 18 cases.
std::vector<QuestionCase> allQuestionCases()
{
    std::vector<QuestionCase> cases;
    for (Trigger trigger : {Trigger::Escape, Trigger::TitleBarClose, Trigger::EnterOnAnotherCharacter,
                            Trigger::EnterOnTheSameCharacter, Trigger::EnterOnACharacterWithoutASlot,
                            Trigger::OpenAnotherLibrary})
        for (QMessageBox::StandardButton answer : {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel})
            cases.push_back({trigger, answer});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Triggers, GlyphEditorQuestion, ::testing::ValuesIn(allQuestionCases()),
                         [](const auto& row) { return questionCaseName(row.param); });

TEST_F(GlyphEditorEditing, EscapeInTheQuestionReturnsToTheEditor)
{
    load("啊");
    press(cellPoint(0, 0));
    // `NoButton` stands for the box being dismissed without a button, which must behave like 取消.
    messages_.answerWith(QMessageBox::NoButton);
    QTest::keyClick(grid(), Qt::Key_Escape);
    ASSERT_EQ(messages_.seen().size(), 1u);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(readFile(kName), font_);
}

TEST_F(GlyphEditorEditing, ASaveThatFailsInTheQuestionGoesNoFurther)
{
    load("啊");
    press(cellPoint(0, 0));
    // Makes the save inside the question fail, so both the Escape and the load of 阿 must stop at
    // the failure.
    makeReadOnly(kName);
    messages_.answerWith(QMessageBox::Save);

    ::testing::internal::CaptureStderr();
    QTest::keyClick(grid(), Qt::Key_Escape);
    load("阿");
    // Each failed save writes one identical line to stderr, so two questions yield two lines.
    EXPECT_EQ(glyphpadLines(::testing::internal::GetCapturedStderr()),
              (std::vector<std::string>(2, "glyphpad: hz16.lib: 无法以写入方式打开: 权限不够")));
    EXPECT_EQ(messages_.seen().size(), 2u);
    EXPECT_TRUE(dialog_.isVisible());
    EXPECT_EQ(glyphBytes(dialog_), withDots(hanziSlot(), {{0, 0}}, true));
    EXPECT_TRUE(saveButton()->isEnabled());
    EXPECT_EQ(readFile(kName), font_);
}

// The ways "保存" is disabled again after a load.
enum class CleanState { NothingEdited, PressOutsideTheGrid, EditSaved, EveryStrokeUndone };

class GlyphEditorNoQuestion : public GlyphEditorDialogTest, public ::testing::WithParamInterface<CleanState> {
protected:
    // Brings the freshly loaded glyph into one of the clean states. In EveryStrokeUndone, two
    // one-press strokes are undone back to the loaded glyph.
    void reach(CleanState state)
    {
        switch (state) {
        case CleanState::NothingEdited:
            return;
        case CleanState::PressOutsideTheGrid:
            press(QPoint(10, 10));
            return;
        case CleanState::EditSaved:
            press(cellPoint(0, 0));
            save();
            return;
        case CleanState::EveryStrokeUndone:
            press(cellPoint(0, 0));
            press(cellPoint(0, 1));
            keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
            keys(QKeySequence(Qt::CTRL | Qt::Key_Z));
            return;
        }
    }
};

TEST_P(GlyphEditorNoQuestion, ClosesAndLoadsWithoutAskingWhenSaveIsDisabled)
{
    load("啊");
    reach(GetParam());
    ASSERT_FALSE(saveButton()->isEnabled());
    // With 保存 disabled, both loading another character and Escape go ahead without any box.
    load("阿");
    EXPECT_EQ(glyphBytes(dialog_), Bytes(font_.begin() + kOtherHanziOffset, font_.begin() + kOtherHanziOffset + 32));
    QTest::keyClick(input(), Qt::Key_Escape);
    EXPECT_FALSE(dialog_.isVisible());
    EXPECT_TRUE(messages_.seen().empty());
}

// Names each clean state for the generated test names.
std::string cleanStateName(const ::testing::TestParamInfo<CleanState>& info)
{
    switch (info.param) {
    case CleanState::NothingEdited:
        return "NothingEdited";
    case CleanState::PressOutsideTheGrid:
        return "PressOutsideTheGrid";
    case CleanState::EditSaved:
        return "EditSaved";
    case CleanState::EveryStrokeUndone:
        return "EveryStrokeUndone";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(States, GlyphEditorNoQuestion,
                         ::testing::Values(CleanState::NothingEdited, CleanState::PressOutsideTheGrid,
                                           CleanState::EditSaved, CleanState::EveryStrokeUndone),
                         cleanStateName);

}  // namespace

}  // namespace glyphfeed
