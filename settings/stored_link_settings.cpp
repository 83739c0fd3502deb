#include "stored_link_settings.h"

#include "settings_store.h"

LinkSettings loadLinkSettings()
{
    const LinkSettings defaults;
    SettingsStore store;
    // A file that cannot be read gives every value its default.
    store.open(QString::fromLatin1(kLinkSettingsFile));
    LinkSettings settings;
    settings.cardType = store.read(QString::fromLatin1(kCardTypeName), defaults.cardType);
    settings.commPort = store.read(QString::fromLatin1(kCommPortName), defaults.commPort);
    settings.baudRate = store.read(QString::fromLatin1(kBaudRateName), defaults.baudRate);
    settings.cardNumber = store.read(QString::fromLatin1(kCardNumberName), defaults.cardNumber);
    store.close();
    return settings;
}

Status<SettingsFailure> storeLinkSettings(const LinkSettings& settings)
{
    SettingsStore store;
    if (const Status<SettingsFailure> opened = store.open(QString::fromLatin1(kLinkSettingsFile)); !opened)
        return opened;
    // Stored as unsigned decimal text; settingsFor() gives no negative value.
    store.write(QString::fromLatin1(kCardTypeName), static_cast<unsigned>(settings.cardType));
    store.write(QString::fromLatin1(kCommPortName), static_cast<unsigned>(settings.commPort));
    store.write(QString::fromLatin1(kCardNumberName), static_cast<unsigned>(settings.cardNumber));
    store.write(QString::fromLatin1(kBaudRateName), static_cast<unsigned>(settings.baudRate));
    return store.close();
}
