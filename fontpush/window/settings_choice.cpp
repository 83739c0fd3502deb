/*
 * Converts between stored link settings and the dialog's button and list positions. choiceFor
 * turns settings into indices, and fitToCardType clamps a choice to what its card type allows.
 * changeFor turns indices back, using defaults or the stored port where nothing is chosen.
 */
#include "settings_choice.h"

namespace glyphfeed {

SettingsChoice choiceFor(const LinkSettings& stored)
{
    SettingsChoice choice;
    // Every card type other than CardA, unknown values included, checks the CardB button.
    choice.cardIndex = stored.cardType != static_cast<int>(CardKind::CardA) ? 1 : 0;
    // Compared before subtracting: a stored port near the limits of int must not overflow.
    choice.portIndex = isComPort(stored.commPort) ? stored.commPort - kFirstComPort : -1;
    choice.rateIndex = rateIndexOf(stored.baudRate);
    choice.number = stored.cardNumber;
    return choice;
}

CardKind cardKindOfIndex(int cardIndex)
{
    return cardIndex == 0 ? CardKind::CardA : CardKind::CardB;
}

SettingsChoice fitToCardType(SettingsChoice choice)
{
    const CardKind kind = cardKindOfIndex(choice.cardIndex);
    // A rate above the card's fastest is replaced by that fastest rate. A rateIndex of -1 is
    // skipped before indexing.
    if (choice.rateIndex >= 0 && kLinkRates[static_cast<std::size_t>(choice.rateIndex)] > fastestRate(kind))
        choice.rateIndex = rateIndexOf(fastestRate(kind));
    // Only CardB numbers are reset here. CardA numbers are left as they are, even out of range.
    if (kind == CardKind::CardB && choice.number >= cardNumberCount(kind))
        choice.number = 0;
    return choice;
}

LinkSettingsChange changeFor(const SettingsChoice& choice, int storedPort)
{
    const LinkSettings defaults;
    LinkSettingsChange change;
    LinkSettings& settings = change.settings;
    settings.cardType = static_cast<int>(cardKindOfIndex(choice.cardIndex));
    change.portChosen = choice.portIndex >= 0 && choice.portIndex < kComPortCount;
    // Without a chosen port, the stored port is written back unchanged, even one outside the COM
    // range.
    settings.commPort = change.portChosen ? choice.portIndex + kFirstComPort : storedPort;
    const bool rateChosen = choice.rateIndex >= 0 && choice.rateIndex < static_cast<int>(kLinkRates.size());
    settings.baudRate = rateChosen ? kLinkRates[static_cast<std::size_t>(choice.rateIndex)] : defaults.baudRate;
    // The number is checked against CardA's count for both card types. Keeping CardB numbers
    // within CardB's range is left to fitToCardType.
    const bool numberChosen = choice.number >= 0 && choice.number < cardNumberCount(CardKind::CardA);
    settings.cardNumber = numberChosen ? choice.number : defaults.cardNumber;
    return change;
}

}  // namespace glyphfeed
