/*
 * Turns a command line's card number list into the numbers listCardNumbers gives back, or, when
 * parseCardNumbers reports a fault, into a reason worded for the user from that fault.
 */
#include "card_number_list.h"

#include "card_numbers.h"

std::optional<std::vector<int>> parseCardNumberList(std::string_view text, std::string& reason)
{
    CardNumbersFault fault;
    const auto numbers = parseCardNumbers(text, &fault);
    if (numbers)
        return listCardNumbers(*numbers);
    // Each fault kind fills reason from its own field, item for text and number for a value out of
    // range, and the result stays empty.
    switch (fault.kind) {
    case CardNumbersFault::Kind::NotANumber:
        reason = "\"" + fault.item + "\" 不是卡号 (0-63) 或卡号范围 (如 0-3)";
        break;
    case CardNumbersFault::Kind::OutOfRange:
        reason = "卡号 " + std::to_string(fault.number) + " 超出 0-63";
        break;
    case CardNumbersFault::Kind::Descending:
        reason = "卡号范围 " + fault.item + " 应从小到大";
        break;
    }
    return std::nullopt;
}
