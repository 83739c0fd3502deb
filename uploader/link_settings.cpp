/*
 * Loads and stores the four link settings through SettingsStore, and converts them to and from the
 * settings dialog's SettingsChoice. choiceFor maps stored values to button positions, with -1
 * where a value has no button. fitToCardType trims a choice to what its card type offers.
 * settingsFor turns a choice back into values, with defaults where nothing is chosen.
 */
#include "link_settings.h"
#include "card_kind.h"

#include "settings_store.h"

int rateIndexOf(int baudRate)
{
    for (int i = 0; i < static_cast<int>(kBaudRates.size()); ++i) {
        if (kBaudRates[i] == baudRate)
            return i;
    }
    return -1;
}

int rateAt(int index)
{
    if (index < 0 || index >= static_cast<int>(kBaudRates.size()))
        return LinkSettings{}.baudRate;
    return kBaudRates[index];
}

LinkSettings loadLinkSettings()
{
    const LinkSettings defaults;
    SettingsStore store;
    store.open(QString::fromLatin1(kLinkSettingsFile));
    LinkSettings settings;
    settings.cardType = store.read(QString::fromLatin1(kCardTypeName), defaults.cardType);
    settings.commPort = store.read(QString::fromLatin1(kCommPortName), defaults.commPort);
    settings.baudRate = store.read(QString::fromLatin1(kBaudRateName), defaults.baudRate);
    settings.cardNumber = store.read(QString::fromLatin1(kCardNumberName), defaults.cardNumber);
    store.close();
    return settings;
}

bool storeLinkSettings(const LinkSettings& settings, std::string& failure)
{
    SettingsStore store;
    if (!store.open(QString::fromLatin1(kLinkSettingsFile))) {
        failure = store.failure();
        return false;
    }
    // Stored as unsigned decimal text; settingsFor() gives no negative value.
    store.write(QString::fromLatin1(kCardTypeName), static_cast<unsigned>(settings.cardType));
    store.write(QString::fromLatin1(kCommPortName), static_cast<unsigned>(settings.commPort));
    store.write(QString::fromLatin1(kCardNumberName), static_cast<unsigned>(settings.cardNumber));
    store.write(QString::fromLatin1(kBaudRateName), static_cast<unsigned>(settings.baudRate));
    // A failed close also counts as not stored, with its reason in failure.
    if (!store.close()) {
        failure = store.failure();
        return false;
    }
    return true;
}

namespace {

constexpr int kCardTypeA = static_cast<int>(CardKind::CardA);
constexpr int kCardTypeB = static_cast<int>(CardKind::CardB);
// Positions of 38400 and 57600 in kBaudRates.
constexpr int kRate38400Index = 3;
constexpr int kRate57600Index = 4;

}  // namespace

SettingsChoice choiceFor(const LinkSettings& stored)
{
    SettingsChoice choice;
    // Any stored type other than CardA shows as CardB.
    choice.cardIndex = stored.cardType != kCardTypeA ? 1 : 0;
    // Compared before subtracting: a stored port near the limits of int must not overflow.
    choice.portIndex = stored.commPort >= 1 && stored.commPort <= kPortCount ? stored.commPort - 1 : -1;
    choice.rateIndex = rateIndexOf(stored.baudRate);
    choice.number = stored.cardNumber;
    return choice;
}

SettingsChoice fitToCardType(SettingsChoice choice)
{
    // A CardA choice (index 0) at 57600 drops to 38400, index 4 becoming 3; a choice with no card
    // checked (-1) keeps 57600.
    if (!offersRate57600(choice.cardIndex) && choice.rateIndex == kRate57600Index)
        choice.rateIndex = kRate38400Index;
    // A CardB number such as 40 becomes 0; CardA numbers, and -1, stay as they are.
    if (choice.cardIndex != 0 && choice.number >= kCardBNumbers)
        choice.number = 0;
    return choice;
}

int cardNumberCount(int cardIndex) { return cardIndex == 0 ? kCardANumbers : kCardBNumbers; }

bool offersRate57600(int cardIndex) { return cardIndex != 0; }

LinkSettings settingsFor(const SettingsChoice& choice)
{
    const LinkSettings defaults;
    LinkSettings settings;
    settings.cardType = choice.cardIndex != 0 ? kCardTypeB : kCardTypeA;
    // portIndex 2 stores COM port 3; -1 stores the default port 1.
    settings.commPort = choice.portIndex >= 0 && choice.portIndex < kPortCount ? choice.portIndex + 1 : defaults.commPort;
    settings.baudRate = rateAt(choice.rateIndex);
    // Checked against CardA's 64 numbers for either type; -1 stores the default 0.
    settings.cardNumber = choice.number >= 0 && choice.number < kCardANumbers ? choice.number : defaults.cardNumber;
    return settings;
}
