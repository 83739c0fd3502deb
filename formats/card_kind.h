#pragma once

#include <cstdint>
#include <optional>

namespace glyphfeed {

// The two card types; the value is the type code the settings store and the link take.
enum class CardKind : std::int16_t { CardA = 64, CardB = 80 };

// The letter that names the card type in a frame's header: W for CardA, V for CardB.
constexpr char cardLetter(CardKind kind)
{
    return kind == CardKind::CardA ? 'W' : 'V';
}

constexpr std::optional<CardKind> cardKindOfLetter(char letter)
{
    if (letter == 'W')
        return CardKind::CardA;
    if (letter == 'V')
        return CardKind::CardB;
    return std::nullopt;
}

// The card type of a stored type code; none for a code that names no card.
constexpr std::optional<CardKind> cardKindOfCode(int code)
{
    if (code == static_cast<int>(CardKind::CardA))
        return CardKind::CardA;
    if (code == static_cast<int>(CardKind::CardB))
        return CardKind::CardB;
    return std::nullopt;
}

}  // namespace glyphfeed
