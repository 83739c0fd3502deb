#include "link_settings.h"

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
