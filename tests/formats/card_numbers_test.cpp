/*
 * Checks that parseCardNumbers reads a comma-separated list of card numbers and inclusive ranges
 * into a set of bits, one per number, and refuses malformed or out-of-range text as a whole. Each
 * row gives the text and the numbers it should yield in ascending order, and the test rebuilds
 * that list from the parsed bits.
 */
#include "card_numbers.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace glyphfeed {

namespace {

struct NumbersCase {
    const char* name;
    const char* text;
    std::vector<int> numbers; // empty: refused
};

// Accepted numbers run from 0 to 63, and an overlap such as "1-3,2" still yields 2 only once.
const NumbersCase kNumbersCases[] = {
    {"One", "3", {3}},
    {"Lowest", "0", {0}},
    {"Highest", "63", {63}},
    {"RangeAndOne", "0-3,7", {0, 1, 2, 3, 7}},
    {"RangeOfOne", "5-5", {5}},
    {"Overlapping", "1-3,2", {1, 2, 3}},
    {"WholeBus", "0-63", [] { std::vector<int> all; for (int i = 0; i < 64; ++i) all.push_back(i); return all; }()},
    {"Above63", "64", {}},
    {"RangeBeyond63", "60-64", {}},
    {"Negative", "-1", {}},
    {"Descending", "3-1", {}},
    {"Empty", "", {}},
    {"EmptyItem", "1,,2", {}},
    {"TrailingComma", "0-3,", {}},
    {"OpenRange", "3-", {}},
    {"Space", "1, 2", {}},
    {"Hexadecimal", "0x10", {}},
    {"Letters", "a", {}},
    {"Plus", "+3", {}},
};

class CardNumberList : public testing::TestWithParam<NumbersCase> {};

TEST_P(CardNumberList, ParsesNumbersAndRanges)
{
    const NumbersCase& row = GetParam();
    const auto parsed = parseCardNumbers(row.text);
    // Because an empty list marks refusal, no row can expect a parse that succeeds with no numbers
    // set.
    ASSERT_EQ(parsed.has_value(), !row.numbers.empty());
    if (!parsed)
        return;
    std::vector<int> numbers;
    // Testing the bits upward from 0 gives a sorted list without repeats, so every row's expected
    // numbers must be listed that way.
    for (int number = 0; number < kCardNumberCount; ++number) {
        if (parsed->test(static_cast<std::size_t>(number)))
            numbers.push_back(number);
    }
    EXPECT_EQ(numbers, row.numbers);
}

INSTANTIATE_TEST_SUITE_P(Rows, CardNumberList, testing::ValuesIn(kNumbersCases), RowName());

} // namespace

}  // namespace glyphfeed
