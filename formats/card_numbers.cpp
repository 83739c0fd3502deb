/*
 * Parses a card-number list such as "0-3,7" into a bitset of numbers 0 to 63, and lists a set back
 * in ascending order. Parsing walks the text one comma-separated item at a time and sets every
 * number of each range. It stops at the first bad item and reports it through the fault record
 * when one is given.
 */
#include "card_numbers.h"

#include <charconv>

namespace glyphfeed {

namespace {

// A whole decimal number of one or two digits (so "007", "+3" and "1e3" are refused).
std::optional<int> cardNumber(std::string_view text)
{
    // The length check comes first, so "007" fails here; "64" passes and is refused later by the
    // range check.
    if (text.empty() || text.size() > 2)
        return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

std::nullopt_t refuse(CardNumbersFault* fault, CardNumbersFault::Kind kind, std::string_view item, int number = 0)
{
    if (fault)
        *fault = {kind, std::string(item), number};
    return std::nullopt;
}

} // namespace

std::optional<CardNumbers> parseCardNumbers(std::string_view text, CardNumbersFault* fault)
{
    using Kind = CardNumbersFault::Kind;
    CardNumbers numbers;
    for (;;) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        const std::size_t dash = item.find('-');
        const auto low = cardNumber(item.substr(0, dash));
        // With no dash, the item is a single number, so "7" becomes the range 7 to 7. "3-", "-3"
        // and "1-2-3" fail because one side is empty or not a whole number.
        const auto high = dash == std::string_view::npos ? low : cardNumber(item.substr(dash + 1));
        if (!low || !high)
            return refuse(fault, Kind::NotANumber, item);
        if (*low >= kCardNumberCount || *high >= kCardNumberCount)
            return refuse(fault, Kind::OutOfRange, item, *low >= kCardNumberCount ? *low : *high);
        if (*low > *high)
            return refuse(fault, Kind::Descending, item);
        for (int number = *low; number <= *high; ++number)
            numbers.set(static_cast<std::size_t>(number));
        // A trailing comma leaves an empty last item, which fails as NotANumber; overlapping items
        // just set the same bits again.
        if (comma == std::string_view::npos)
            return numbers;
        text.remove_prefix(comma + 1);
    }
}

std::vector<int> listCardNumbers(const CardNumbers& numbers)
{
    std::vector<int> list;
    for (int number = 0; number < kCardNumberCount; ++number) {
        if (numbers.test(static_cast<std::size_t>(number)))
            list.push_back(number);
    }
    return list;
}

}  // namespace glyphfeed
