#pragma once

#include <array>

// The four values of the link settings, with the defaults that stand in for missing ones.
struct LinkSettings {
    int cardType = 64;
    int commPort = 1;
    int baudRate = 28800;
    int cardNumber = 0;
};

inline constexpr char kCardTypeName[] = "CardType";
inline constexpr char kCommPortName[] = "CommPort";
inline constexpr char kBaudRateName[] = "BaudRate";
inline constexpr char kCardNumberName[] = "Number";

// The rates a card can be set to, in the order of the settings dialog's rate buttons.
inline constexpr std::array<int, 5> kBaudRates{9600, 14400, 28800, 38400, 57600};

// The position of `baudRate` in kBaudRates, or -1 when it is none of them.
int rateIndexOf(int baudRate);
// The rate of position `index`; the default rate when `index` is none of them.
int rateAt(int index);

// Reads the link settings of the current user, each missing or unreadable value at its default.
LinkSettings loadLinkSettings();
