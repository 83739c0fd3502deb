/*
 * Tests keyboard handling for radio-button groups in a TemplateDialog. Two table-driven suites
 * check radioTabStop and radioArrowTarget. radioTabStop picks the button a Tab lands on from the
 * enabled flags and the checked index. radioArrowTarget picks where an arrow moves from a button
 * for a step of +1 or -1. The RadioKeyboard fixture then builds a real dialog from kKeyboardSample
 * and sends Tab, Backtab and arrow keys. It checks focus, the checked button, the group's
 * idClicked signal and the buttons' accessible role and state.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QButtonGroup>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "radio_group_keys.h"
#include "table_rows.h"
#include "template_dialog.h"

namespace glyphfeed {

namespace {

// checked -1 means no button is checked. A stop of -1 means no button can take the Tab stop.
struct TabStopCase {
    const char* name;
    std::vector<bool> enabled;
    int checked;
    int stop;
};

// A checked but disabled button is passed over for the first enabled one. A checked index past the
// end (5 of 2) counts as none. With no button enabled the result is -1 even though one is checked.
const TabStopCase kTabStopCases[] = {
    {"CheckedButton", {true, true, true}, 2, 2},
    {"NoneCheckedGivesTheFirst", {true, true, true}, -1, 0},
    {"NoneCheckedSkipsDisabled", {false, true, true}, -1, 1},
    {"CheckedButDisabledGivesTheFirstEnabled", {true, true, false}, 2, 0},
    {"NoneEnabled", {false, false}, 1, -1},
    {"CheckedBeyondTheGroup", {true, true}, 5, 0},
};

class RadioTabStop : public testing::TestWithParam<TabStopCase> {};

TEST_P(RadioTabStop, IsTheCheckedButtonOrTheFirstEnabled)
{
    EXPECT_EQ(radioTabStop(GetParam().enabled, GetParam().checked), GetParam().stop);
}

INSTANTIATE_TEST_SUITE_P(Groups, RadioTabStop, testing::ValuesIn(kTabStopCases), RowName());

struct ArrowCase {
    const char* name;
    std::vector<bool> enabled;
    int from;
    int step;
    int target;
};

// Movement wraps. In PreviousSkipsDisabledRoundTheStart, stepping back from 1 passes disabled 0,
// wraps to disabled 3 and lands on 2. A lone or only-enabled button returns its own index.
const ArrowCase kArrowCases[] = {
    {"Next", {true, true, true}, 0, 1, 1},
    {"Previous", {true, true, true}, 2, -1, 1},
    {"NextRoundTheEnd", {true, true, true}, 2, 1, 0},
    {"PreviousRoundTheStart", {true, true, true}, 0, -1, 2},
    {"NextSkipsDisabled", {true, false, true}, 0, 1, 2},
    {"PreviousSkipsDisabledRoundTheStart", {false, true, true, false}, 1, -1, 2},
    {"OnlyEnabledButtonStays", {false, true, false}, 1, 1, 1},
    {"LoneButtonStays", {true}, 0, -1, 0},
};

class RadioArrowTarget : public testing::TestWithParam<ArrowCase> {};

TEST_P(RadioArrowTarget, IsTheNextEnabledButtonInTheGroupsOrder)
{
    EXPECT_EQ(radioArrowTarget(GetParam().enabled, GetParam().from, GetParam().step), GetParam().target);
}

INSTANTIATE_TEST_SUITE_P(Groups, RadioArrowTarget, testing::ValuesIn(kArrowCases), RowName());

constexpr int kEdit = 30;
// Radio index i has identifier 40 + i, and the group is looked up by its first identifier, so
// index 2 is kDisabledRadio.
constexpr int kFirstRadio = 40;
constexpr int kDisabledRadio = 42;

// An edit box, a group of four radio buttons with the third disabled, and two push buttons: the
// Tab chain is edit, group, OK, Cancel.
const DialogTemplate kKeyboardSample{
    "键盘", 120, 60, DialogFrame::Captioned,
    {
        {kEdit, ControlKind::EditBox, "", 4, 4, 40, 12},
        {40, ControlKind::RadioButton, "a", 4, 20, 20, 10, kGroupStart},
        {41, ControlKind::RadioButton, "b", 28, 20, 20, 10},
        {42, ControlKind::RadioButton, "c", 52, 20, 20, 10, kDisabled},
        {43, ControlKind::RadioButton, "d", 76, 20, 20, 10},
        {kIdOk, ControlKind::DefaultPushButton, "确定", 10, 40, 40, 14},
        {kIdCancel, ControlKind::PushButton, "取消", 60, 40, 40, 14},
    }};

class RadioKeyboard : public testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }

    QWidget* focused() const { return QApplication::focusWidget(); }
    QAbstractButton* radio(int index) const { return dialog.button(kFirstRadio + index); }
    // Dereferences the group looked up by kFirstRadio with no null check.
    QButtonGroup& group() const { return *dialog.radioGroup(kFirstRadio); }

    void focusThen(QWidget* start, Qt::Key key)
    {
        start->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(start, key);
        // The group hands its Tab stop back once the focus has settled.
        QCoreApplication::processEvents();
    }

    // The dialog is built from the table when the fixture is constructed, before SetUp shows it.
    TemplateDialog dialog{kKeyboardSample};
};

// Tab from the edit box and Backtab from OK both land on the checked button. Tab from that button
// goes straight to OK, so the group's other buttons are not stops.
TEST_F(RadioKeyboard, TabIntoTheGroupLandsOnItsCheckedButtonFromEitherSide)
{
    for (int checked : {3, 1}) {
        SCOPED_TRACE(checked);
        setRadioIndex(group(), checked);
        focusThen(dialog.control(kEdit), Qt::Key_Tab);
        EXPECT_EQ(focused(), radio(checked));
        focusThen(radio(checked), Qt::Key_Tab);
        EXPECT_EQ(focused(), dialog.control(kIdOk)) << "the group is one stop";
        focusThen(dialog.control(kIdOk), Qt::Key_Backtab);
        EXPECT_EQ(focused(), radio(checked));
    }
}

TEST_F(RadioKeyboard, TabIntoAGroupWithNothingCheckedLandsOnItsFirstEnabledButton)
{
    setRadioIndex(group(), -1);
    focusThen(dialog.control(kEdit), Qt::Key_Tab);
    EXPECT_EQ(focused(), radio(0));
    // Disabling index 0 at run time moves the stop to index 1.
    radio(0)->setEnabled(false);
    focusThen(dialog.control(kEdit), Qt::Key_Tab);
    EXPECT_EQ(focused(), radio(1));
}

TEST_F(RadioKeyboard, ArrowKeysMoveWithinTheGroupCheckingWhatTheyReach)
{
    struct Step {
        const char* name;
        Qt::Key key;
        int reached;
    };
    // From 0: Right goes to 1. Down passes disabled 2 and goes to 3. Right wraps to 0, Left wraps
    // to 3, Up passes 2 and goes to 1, and Up goes to 0. Right and Down step forward, Left and Up
    // step back.
    const Step steps[] = {
        {"Right", Qt::Key_Right, 1}, {"Down", Qt::Key_Down, 3}, {"Right", Qt::Key_Right, 0},
        {"Left", Qt::Key_Left, 3},   {"Up", Qt::Key_Up, 1},     {"Up", Qt::Key_Up, 0},
    };
    setRadioIndex(group(), 0);
    radio(0)->setFocus(Qt::TabFocusReason);
    QSignalSpy clicks(&group(), &QButtonGroup::idClicked);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        QTest::keyClick(focused(), step.key);
        EXPECT_EQ(focused(), radio(step.reached));
        EXPECT_EQ(radioIndex(group()), step.reached);
        ASSERT_FALSE(clicks.isEmpty()) << "reaching a button counts as its click";
        // takeLast removes the newest signal, so each step reads its own. The id it carries equals
        // the index in the group, not the table identifier 40 to 43.
        EXPECT_EQ(clicks.takeLast().at(0).toInt(), step.reached);
    }
    EXPECT_FALSE(dialog.button(kDisabledRadio)->isChecked());
    focusThen(dialog.control(kEdit), Qt::Key_Tab);
    EXPECT_EQ(focused(), radio(0)) << "Tab follows the check the arrows moved";
}

TEST_F(RadioKeyboard, RadioButtonsPresentThemselvesAsRadioButtons)
{
    setRadioIndex(group(), 1);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(radio(index));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        // Only index 1 is checked, by the setRadioIndex call above.
        EXPECT_EQ(accessible->state().checked, index == 1);
        EXPECT_EQ(accessible->text(QAccessible::Name), radio(index)->text());
    }
    // A push button's role is Button, in contrast with the radio buttons.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog.control(kIdOk))->role(), QAccessible::Button);
}

}  // namespace

}  // namespace glyphfeed
