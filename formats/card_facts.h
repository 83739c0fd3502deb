#pragma once

#include <array>
#include <climits>
#include <optional>

#include "card_kind.h"

namespace glyphfeed {

// What a card accepts and what the programs that set one up share about it.

// The font library a card takes, by its name in the working folder.
inline constexpr char kFontLibraryFileName[] = "hz16.lib";

// The serial ports a technician chooses from: COM1 to COM8.
inline constexpr int kFirstComPort = 1;
inline constexpr int kLastComPort = 8;
inline constexpr int kComPortCount = kLastComPort - kFirstComPort + 1;

constexpr bool isComPort(int comNumber)
{
    return comNumber >= kFirstComPort && comNumber <= kLastComPort;
}

// The rates a card can be set to, slowest first, in the order of the settings dialog's buttons.
inline constexpr std::array<int, 5> kLinkRates{9600, 14400, 28800, 38400, 57600};

constexpr bool isLinkRate(int baudRate)
{
    for (const int rate : kLinkRates) {
        if (rate == baudRate)
            return true;
    }
    return false;
}

// The position of `baudRate` in kLinkRates, or -1 when it is none of them.
constexpr int rateIndexOf(int baudRate)
{
    for (std::size_t i = 0; i < kLinkRates.size(); ++i) {
        if (kLinkRates[i] == baudRate)
            return static_cast<int>(i);
    }
    return -1;
}

// The fastest rate a card of this kind offers: 38400 for CardA, 57600 for CardB.
constexpr int fastestRate(CardKind kind)
{
    return kind == CardKind::CardA ? 38400 : 57600;
}

// How many card numbers a card of this kind offers, from 0: 64 for CardA, 32 for CardB.
constexpr int cardNumberCount(CardKind kind)
{
    return kind == CardKind::CardA ? 64 : 32;
}

// Whether a request can carry the card number: 0 to 63, which two hexadecimal digits hold; a CardB
// card answers only to 0 to 31 of them.
constexpr bool isCardNumber(int number)
{
    return number >= 0 && number < cardNumberCount(CardKind::CardA);
}

// What a stored value stands as when its text is too long to be read: none of the four values below
// is ever this, so it is refused as any invalid value is. No number read from shorter text is this.
inline constexpr int kUnreadableStoredValue = INT_MIN;

// The four values a link is set up with, at the defaults that stand in for missing ones.
struct LinkSettings {
    int cardType = static_cast<int>(CardKind::CardA);
    int commPort = 1;
    int baudRate = 28800;
    int cardNumber = 0;
};

}  // namespace glyphfeed
