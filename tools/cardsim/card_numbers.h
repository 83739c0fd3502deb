#pragma once

#include <bitset>
#include <optional>
#include <string_view>

// Card numbers run from 0 to 63.
inline constexpr int kCardNumberCount = 64;

// The card numbers that answer on one line: one card, or several on a bus.
using CardNumbers = std::bitset<kCardNumberCount>;

// "3" or "0-3,7": numbers and ranges from 0 to 63 separated by commas; none if anything is wrong.
std::optional<CardNumbers> parseCardNumbers(std::string_view text);
