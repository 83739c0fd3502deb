/*
 * Tests parseCardNumberList, which turns a text of comma-separated card numbers and ranges into a
 * list, or fails and fills a reason. Accepted texts must give a sorted list with each number once.
 * Refused texts must give a result that tests false, and a reason containing the row's fragment.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_number_list.h"

namespace {

// A text the parser must accept and the numbers it gives: each at most two digits, so "07" gives
// 7, between 0 and 63, and sorted with duplicates merged.
struct ValidList {
    const char* name;
    const char* text;
    std::vector<int> numbers;
};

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
         // The full range is built in a loop, since 0-63 gives 64 numbers.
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
    // reasonHas is only a fragment that the reason must contain, not the whole reason.
    const char* reasonHas;
};

// The rows use three kinds of reason: a badly formed item (including "007", "+3" and a blank after
// a comma), a number above 63 (also at the end of a range such as 60-64), and a range whose end is
// below its start.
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
    std::string reason;
    const auto numbers = parseCardNumberList(GetParam().text, reason);
    // ASSERT stops the test before *numbers could be read from a result that holds no list.
    ASSERT_TRUE(numbers) << reason;
    EXPECT_EQ(*numbers, GetParam().numbers);
}

TEST_P(InvalidCardNumberList, IsRefusedWithTheReason)
{
    std::string reason;
    EXPECT_FALSE(parseCardNumberList(GetParam().text, reason));
    EXPECT_NE(reason.find(GetParam().reasonHas), std::string::npos) << reason;
}

INSTANTIATE_TEST_SUITE_P(Lists, ValidCardNumberList, testing::ValuesIn(kValidLists),
                         [](const testing::TestParamInfo<ValidList>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(Lists, InvalidCardNumberList, testing::ValuesIn(kInvalidLists),
                         [](const testing::TestParamInfo<InvalidList>& info) { return std::string(info.param.name); });
