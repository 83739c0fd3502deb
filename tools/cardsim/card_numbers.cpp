/*
 * Parses a card-number list into a bitset, item by item between commas, where each item is a
 * single number or an inclusive range.
 */
#include "card_numbers.h"

#include <charconv>

namespace {

std::optional<int> parseCardNumber(std::string_view text)
{
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // An empty item, any leftover character, or a number outside 0 to 63 makes the whole list
    // invalid.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value >= kCardNumberCount)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<CardNumbers> parseCardNumbers(std::string_view text)
{
    CardNumbers numbers;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto first = parseCardNumber(item.substr(0, dash));
        const auto last = dash == std::string_view::npos ? first : parseCardNumber(item.substr(dash + 1));
        // A reversed range such as 5-3 is refused, and overlapping items only set the same bits
        // again; "0-3,7" sets 0, 1, 2, 3 and then 7, and a trailing comma leaves an empty item
        // that fails.
        if (!first || !last || *first > *last)
            return std::nullopt;
        for (int number = *first; number <= *last; ++number)
            numbers.set(static_cast<std::size_t>(number));
        if (comma == std::string_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}
