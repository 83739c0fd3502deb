/*
 * Tests typing numbers into a list of numbered entries. TypedNumber::type takes a digit, the time
 * of the press and the entry count, and returns the entry that press selects, or -1 when it
 * selects none. Digits close together in time make one number when it fits the list. A fixture
 * fills a QComboBox with 0 to 63 and attaches NumberListKeys with a callback that records each
 * chosen entry. It then sends real key clicks to the closed list and to its open popup.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "number_list_keys.h"
#include "table_rows.h"

namespace glyphfeed {

using namespace std::chrono_literals;

namespace {

// The gap limit: 100 ms joins two digits (TwoDigits) and 401 ms does not (PauseStartsANewNumber).
constexpr auto kInterval = 400ms;

struct Press {
    int digit;
    std::chrono::milliseconds at;
};

struct TypingCase {
    const char* name;
    int count;
    std::vector<Press> presses;
    // -1 when the last press selects nothing.
    int entry;   // what the last press selects
};

// With 64 entries, 6 then 3 gives 63, but 6 then 4 would be 64, past the end, so the 4 starts anew
// and selects 4. With 32 entries, 40 does not fit, so the 0 selects 0. A third digit starts anew
// even when close in time. In a 5-entry list a lone 7 selects nothing, and a following 3 does not
// make 73.
const TypingCase kTypingCases[] = {
    {"OneDigit", 64, {{5, 0ms}}, 5},
    {"Zero", 64, {{0, 0ms}}, 0},
    {"TwoDigits", 64, {{1, 0ms}, {2, 100ms}}, 12},
    {"LeadingZero", 64, {{0, 0ms}, {7, 100ms}}, 7},
    {"PauseStartsANewNumber", 64, {{1, 0ms}, {2, 401ms}}, 2},
    {"PauseCountsFromTheLastDigit", 64, {{1, 0ms}, {2, 300ms}, {3, 600ms}}, 3},
    {"NumberBeyondTheListStartsAnew", 32, {{4, 0ms}, {0, 100ms}}, 0},
    {"ThirdDigitStartsAnew", 64, {{1, 0ms}, {2, 100ms}, {3, 200ms}}, 3},
    {"HighestEntry", 64, {{6, 0ms}, {3, 100ms}}, 63},
    {"JustBeyondTheList", 64, {{6, 0ms}, {4, 100ms}}, 4},
    {"DigitBeyondAShortList", 5, {{7, 0ms}}, -1},
    {"AfterADigitBeyondTheListTheNextStartsAnew", 5, {{7, 0ms}, {3, 100ms}}, 3},
};

class TypedNumberEntry : public testing::TestWithParam<TypingCase> {};

TEST_P(TypedNumberEntry, DigitsTypedCloseTogetherMakeOneNumber)
{
    // The presses are offsets from a default-constructed time point, so no real time passes. entry
    // starts at -2, a value no row expects, so only a value returned by type can match.
    TypedNumber typed(kInterval);
    const TypedNumber::Clock::time_point start{};
    int entry = -2;
    for (const Press& press : GetParam().presses)
        entry = typed.type(press.digit, start + press.at, GetParam().count);
    EXPECT_EQ(entry, GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(Presses, TypedNumberEntry, testing::ValuesIn(kTypingCases), RowName());

// A list of the numbers 0 to 63 as " 0" … "63", with the keys attached.
class NumberListTyping : public testing::Test {
protected:
    void SetUp() override
    {
        // "%2d" pads to two characters, so entry 5 reads " 5", as checked below.
        for (int number = 0; number < 64; ++number)
            list.addItem(QString::asprintf("%2d", number));
        // Starting at 40, a value no test types, lets a test tell whether a choice was made.
        list.setCurrentIndex(40);
        new NumberListKeys(&list, [this](int entry) { chosen.push_back(entry); });
        list.show();
        list.activateWindow();
        // If the window never becomes active, the setup fails instead of sending keys to an
        // unfocused widget.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
    }

    QComboBox list;
    std::vector<int> chosen;
};

TEST_F(NumberListTyping, TypingIntoTheClosedListChoosesTheNumber)
{
    QTest::keyClick(&list, Qt::Key_5);
    EXPECT_EQ(list.currentIndex(), 5);
    EXPECT_EQ(list.currentText(), QStringLiteral(" 5"));
    EXPECT_EQ(chosen, std::vector<int>{5});
}

// Each digit chooses at once: "1" chooses 1, then "12" chooses 12, so the callback sees both.
TEST_F(NumberListTyping, TwoDigitsChooseTheirNumberThroughTheFirstDigitsOwn)
{
    QTest::keyClicks(&list, QStringLiteral("12"));
    EXPECT_EQ(list.currentIndex(), 12);
    EXPECT_EQ(chosen, (std::vector<int>{1, 12}));
}

// In the open popup, digits only move the view's current row. The combo box's index and the
// activated signal wait for Return, which then commits row 23 exactly once.
TEST_F(NumberListTyping, TypingIntoTheOpenListHighlightsTheNumberForEnter)
{
    QSignalSpy activated(&list, &QComboBox::activated);
    list.showPopup();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list.view()));
    QTest::keyClicks(list.view(), QStringLiteral("23"));
    EXPECT_EQ(list.view()->currentIndex().row(), 23);
    EXPECT_EQ(list.currentIndex(), 40) << "nothing is chosen before Enter";
    QTest::keyClick(list.view(), Qt::Key_Return);
    EXPECT_EQ(list.currentIndex(), 23);
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 23);
}

// Down still steps from 40 to 41. A letter leaves the index alone and the callback is never
// called.
TEST_F(NumberListTyping, OtherKeysWorkAsBefore)
{
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentIndex(), 41);
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(list.currentIndex(), 41);
    EXPECT_TRUE(chosen.empty());
}

}  // namespace

}  // namespace glyphfeed
