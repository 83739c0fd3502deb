#pragma once

#include <string>
#include <string_view>

#include "card_kind.h"
#include "card_numbers.h"
#include "result.h"

namespace glyphfeed {

// The card's values as the command lines of fontpush and cardsim take them, each with the reason
// that a bad value gives, in the words of the option messages.

// "A" or "B", in either case.
Result<CardKind, std::string> cardKindOption(std::string_view text);

// "3" or "0-3,7": numbers and ranges from low to high, separated by commas, each a card number of
// some card type (0 to 63).
Result<CardNumbers, std::string> cardNumbersOption(std::string_view text);

// One of the rates a card can be set to.
Result<int, std::string> rateOption(std::string_view text);

// "9600, 14400, 28800, 38400 或 57600", for the help and the reasons.
std::string rateChoices();

// "0-63": the card numbers that some card type offers.
std::string cardNumberRange();

}  // namespace glyphfeed
