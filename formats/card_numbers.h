#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "card_facts.h"

namespace glyphfeed {

// Card numbers run from 0 to 63 (a B card offers only the first 32); every request carries one.
inline constexpr int kCardNumberCount = cardNumberCount(CardKind::CardA);

// The card numbers on one line: one card, or several on a bus.
using CardNumbers = std::bitset<kCardNumberCount>;

// What is wrong with a list, and the item where it is.
struct CardNumbersFault {
    enum class Kind { NotANumber, OutOfRange, Descending };
    Kind kind = Kind::NotANumber;
    std::string item;
    int number = 0; // the number out of range
};

// "3" or "0-3,7": numbers of one or two decimal digits and ranges from low to high, separated by
// commas, each from 0 to 63. None if anything is wrong, with the fault when asked for.
std::optional<CardNumbers> parseCardNumbers(std::string_view text, CardNumbersFault* fault = nullptr);

// The numbers in ascending order.
std::vector<int> listCardNumbers(const CardNumbers& numbers);

}  // namespace glyphfeed
