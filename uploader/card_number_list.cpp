/*
 * Parses a comma-separated list of card numbers and ranges into the sorted numbers they cover,
 * with a reason text for the first bad item. Each item is read by cardNumber() on either side of
 * its dash and checked against 63. Its numbers are then marked in a bitset, which also merges
 * duplicates and overlaps.
 */
#include "card_number_list.h"

#include <bitset>
#include <charconv>

namespace {

constexpr int kHighestCardNumber = 63;

// A whole decimal number of at most two digits (so "007" and "1e3" are refused).
std::optional<int> cardNumber(std::string_view text)
{
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A trailing character, such as the "e" of "1e", leaves end short of the text's end, so the
    // text is refused.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::vector<int>> parseCardNumberList(std::string_view text, std::string& reason)
{
    std::bitset<kHighestCardNumber + 1> chosen;
    std::string_view rest = text;
    for (;;) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto low = cardNumber(item.substr(0, dash));
        const auto high = dash == std::string_view::npos ? low : cardNumber(item.substr(dash + 1));
        if (!low || !high) {
            // An empty item, from empty text or from a doubled or trailing comma, fails here too.
            reason = "\"" + std::string(item) + "\" 不是卡号 (0-63) 或卡号范围 (如 0-3)";
            return std::nullopt;
        }
        if (*low > kHighestCardNumber || *high > kHighestCardNumber) {
            reason = "卡号 " + std::to_string(*low > kHighestCardNumber ? *low : *high) + " 超出 0-63";
            return std::nullopt;
        }
        if (*low > *high) {
            reason = "卡号范围 " + std::string(item) + " 应从小到大";
            return std::nullopt;
        }
        for (int number = *low; number <= *high; ++number)
            chosen.set(number);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    std::vector<int> numbers;
    // The numbers are collected from the bitset in ascending order, so "5,0-3,2" gives 0, 1, 2, 3,
    // 5.
    for (int number = 0; number <= kHighestCardNumber; ++number) {
        if (chosen.test(number))
            numbers.push_back(number);
    }
    return numbers;
}
