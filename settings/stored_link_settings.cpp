#include "stored_link_settings.h"

#include "settings_store.h"

LinkSettings loadLinkSettings()
{
    SettingsStore store;
    // A file that cannot be read gives every value its default.
    store.open(QString::fromLatin1(kLinkSettingsFile));
    const LinkSettings settings = readLinkSettings(
        [&store](const char* name, int defaultValue) { return store.read(QString::fromLatin1(name), defaultValue); });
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
