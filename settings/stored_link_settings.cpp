#include "stored_link_settings.h"

#include "settings_store.h"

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
    if (!store.close()) {
        failure = store.failure();
        return false;
    }
    return true;
}
