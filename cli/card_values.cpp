/*
 * Turns the text of a command-line option into a card kind, a set of card numbers or a link rate.
 * When the text is bad, it returns instead the Chinese reason that the option message shows.
 * rateChoices and cardNumberRange build the lists that those reasons quote.
 */
#include "card_values.h"

#include "card_facts.h"

namespace glyphfeed {

Result<CardKind, std::string> cardKindOption(std::string_view text)
{
    if (text == "A" || text == "a")
        return CardKind::CardA;
    if (text == "B" || text == "b")
        return CardKind::CardB;
    return std::string("应为 A 或 B");
}

Result<CardNumbers, std::string> cardNumbersOption(std::string_view text)
{
    CardNumbersFault fault;
    // parseCardNumbers fills fault only when it yields no numbers, and the switch below turns the
    // kind of fault into the reason.
    if (const auto numbers = parseCardNumbers(text, &fault))
        return *numbers;
    switch (fault.kind) {
    case CardNumbersFault::Kind::NotANumber:
        return "\"" + fault.item + "\" 不是卡号 (" + cardNumberRange() + ") 或卡号范围 (如 0-3)";
    case CardNumbersFault::Kind::OutOfRange:
        return "卡号 " + std::to_string(fault.number) + " 超出 " + cardNumberRange();
    case CardNumbersFault::Kind::Descending:
        return "卡号范围 " + fault.item + " 应从小到大";
    }
    return std::string();
}

Result<int, std::string> rateOption(std::string_view text)
{
    for (const int rate : kLinkRates) {
        // Each rate is compared with its plain decimal text, so "09600" or " 9600" matches none
        // and gives the list of choices instead.
        if (text == std::to_string(rate))
            return rate;
    }
    return "应为 " + rateChoices();
}

std::string rateChoices()
{
    std::string text;
    for (std::size_t i = 0; i < kLinkRates.size(); ++i) {
        // The last separator is " 或 " and the others are ", ". With rates 9600, 14400 and 28800
        // the text is "9600, 14400 或 28800".
        if (i > 0)
            text += i + 1 == kLinkRates.size() ? " 或 " : ", ";
        text += std::to_string(kLinkRates[i]);
    }
    return text;
}

std::string cardNumberRange()
{
    // The range runs to one below the count, so a count of 64 gives "0-63".
    return "0-" + std::to_string(kCardNumberCount - 1);
}

}  // namespace glyphfeed
