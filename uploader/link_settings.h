#pragma once

#include <array>
#include <string>

#include "card_kind.h"

// The four values of the link settings, with the defaults that stand in for missing ones.
struct LinkSettings {
    int cardType = static_cast<int>(CardKind::CardA);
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
// Writes the four values; false when they could not be stored, with the file and the reason in `failure`.
bool storeLinkSettings(const LinkSettings& settings, std::string& failure);

// What the settings dialog shows: the button checked in each group and the card number its list
// selects, -1 where nothing is.
struct SettingsChoice {
    int cardIndex = -1;   // 0 CardA, 1 CardB
    int portIndex = -1;   // 0 COM1 … 7 COM8
    int rateIndex = -1;   // the position in kBaudRates
    int number = -1;      // the card number, which is also its entry in the list
};

inline constexpr int kCardANumbers = 64;
inline constexpr int kCardBNumbers = 32;
inline constexpr int kPortCount = 8;

// The choice that shows stored settings. Any value is harmless: one with no button of its own
// checks none.
SettingsChoice choiceFor(const LinkSettings& stored);
// The choice kept within what its card type offers: a CardA card has no 57600 (38400 stands in), a
// CardB card no number beyond 31 (0 stands in). A CardA number beyond 63 stays, and selects nothing.
SettingsChoice fitToCardType(SettingsChoice choice);
// How many card numbers the list offers for the card type.
int cardNumberCount(int cardIndex);
// Whether the card type offers 57600.
bool offersRate57600(int cardIndex);
// What "确定" stores: a group with no button checked, or a list with no entry selected, stores
// that value's default.
LinkSettings settingsFor(const SettingsChoice& choice);
