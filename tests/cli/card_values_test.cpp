/*
 * Tests the option values the command-line tools take: card number lists, card type letters and
 * link rates. Valid lists are checked against the numbers listCardNumbers gives, sorted and
 * without repeats. Invalid lists are checked by a piece of text their failure must contain. Card
 * types and rates are checked with inline rows.
 */
#include <gtest/gtest.h>

#include <optional>

#include <string>
#include <vector>

#include "card_facts.h"
#include "card_values.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

struct ValidList {
    const char* name;
    const char* text;
    std::vector<int> numbers;
};

// A number has one or two digits and lies in 0 to 63. A range a-b includes both ends, and overlaps
// and repeats collapse, so 9,2,2,1-3 gives 1, 2, 3, 9.
const ValidList kValidLists[] = {
    {"One", "3", {3}},
    {"Lowest", "0", {0}},
    {"Highest", "63", {63}},
    {"LeadingZero", "07", {7}},
    {"Range", "0-3", {0, 1, 2, 3}},
    {"RangeAndOne", "0-3,7", {0, 1, 2, 3, 7}},
    {"RangeOfOne", "5-5", {5}},
    {"SortedAndOnce", "9,2,2,1-3", {1, 2, 3, 9}},
    {"Everything", "0-63", [] {
         std::vector<int> all;
         for (int i = 0; i <= 63; ++i)
             all.push_back(i);
         return all;
     }()},
};

// Each row has exactly one fault.
struct InvalidList {
    const char* name;
    const char* text;
    const char* reasonHas;
};

// Three digits are refused even when their value is in range, as are signs, blanks, empty items
// and open ranges. A range whose end passes 63 names that end.
const InvalidList kInvalidLists[] = {
    {"Empty", "", "不是卡号"},
    {"Beyond63", "64", "64 超出 0-63"},
    {"RangeBeyond63", "60-64", "64 超出 0-63"},
    {"Negative", "-1", "不是卡号"},
    {"Letters", "A", "不是卡号"},
    {"ThreeDigits", "007", "不是卡号"},
    {"Sign", "+3", "不是卡号"},
    {"Blank", "1, 2", "不是卡号"},
    {"EmptyItem", "1,,2", "不是卡号"},
    {"TrailingComma", "1,", "不是卡号"},
    {"OpenRange", "3-", "不是卡号"},
    {"TwoDashes", "1-2-3", "不是卡号"},
    {"Backwards", "7-3", "应从小到大"},
};

class ValidCardNumberList : public testing::TestWithParam<ValidList> {};
class InvalidCardNumberList : public testing::TestWithParam<InvalidList> {};

}  // namespace

TEST_P(ValidCardNumberList, GivesTheNumbers)
{
    const auto numbers = cardNumbersOption(GetParam().text);
    // If a valid list is refused, the failure text is printed.
    ASSERT_TRUE(numbers) << numbers.failure();
    EXPECT_EQ(listCardNumbers(*numbers), GetParam().numbers);
}

TEST_P(InvalidCardNumberList, IsRefusedWithTheReason)
{
    const auto numbers = cardNumbersOption(GetParam().text);
    ASSERT_FALSE(numbers);
    // Only a piece of the reason must appear, so the words around it may change.
    EXPECT_NE(numbers.failure().find(GetParam().reasonHas), std::string::npos) << numbers.failure();
}

INSTANTIATE_TEST_SUITE_P(Lists, ValidCardNumberList, testing::ValuesIn(kValidLists), RowName());
INSTANTIATE_TEST_SUITE_P(Lists, InvalidCardNumberList, testing::ValuesIn(kInvalidLists), RowName());

// Only A and B are taken, in either case. Old names, numeric codes, other letters and the empty
// text all fail with one message.
TEST(CardTypeOption, IsALetterAsTheSettingsDialogNamesTheTypes)
{
    const struct {
        const char* text;
        std::optional<CardKind> kind;
    } rows[] = {
        {"A", CardKind::CardA}, {"a", CardKind::CardA}, {"B", CardKind::CardB}, {"b", CardKind::CardB},
        {"CardA", std::nullopt}, {"64", std::nullopt}, {"80", std::nullopt}, {"C", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        const auto kind = cardKindOption(row.text);
        if (row.kind)
            EXPECT_EQ(*kind, *row.kind);
        else
            EXPECT_EQ(kind.failure(), "应为 A 或 B");
    }
}

TEST(RateOption, IsOneOfTheCardsRates)
{
    // Every rate in kLinkRates is taken from its decimal text. A rate not in the list, a leading
    // zero, a trailing blank and the empty text are refused, with a message listing the rates.
    for (const int rate : kLinkRates)
        EXPECT_EQ(*rateOption(std::to_string(rate)), rate);
    for (const char* text : {"19200", "057600", "9600 ", "", "115200"}) {
        SCOPED_TRACE(text);
        const auto rate = rateOption(text);
        ASSERT_FALSE(rate);
        EXPECT_EQ(rate.failure(), "应为 9600, 14400, 28800, 38400 或 57600");
    }
}

}  // namespace glyphfeed
