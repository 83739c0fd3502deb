/*
 * Loads and stores the four link values and the port map's lines through a SettingsStore that each
 * call opens on kUserSettingsFile and closes before it returns. A failed open does not stop
 * loading: every value then takes its default, and the failure travels with the result.
 */
#include "stored_link_settings.h"

#include "port_map.h"
#include "settings_store.h"

namespace glyphfeed {

LoadedLinkSettings loadLinkSettings()
{
    LoadedLinkSettings loaded;
    SettingsStore store;
    // A file that cannot be read gives every value its default.
    if (Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        loaded.failure = opened.failure();
    // A store that failed to open hands back each default, so readLinkSettings sees no stored
    // value at all.
    loaded.settings = readLinkSettings(
        [&store](const char* name, int defaultValue) { return store.read(QString::fromLatin1(name), defaultValue); });
    // Its result is dropped; the load made no change to store.
    store.close();
    return loaded;
}

Status<SettingsFailure> storeLinkSettings(const LinkSettingsChange& change)
{
    SettingsStore store;
    if (const Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        return opened;
    const LinkSettings& settings = change.settings;
    // Stored as unsigned decimal text; the dialog hands back no negative value.
    store.write(QString::fromLatin1(kCardTypeName), static_cast<unsigned>(settings.cardType));
    // With no port chosen, CommPort is not written, so the value it already holds stays.
    if (change.portChosen)
        store.write(QString::fromLatin1(kCommPortName), static_cast<unsigned>(settings.commPort));
    store.write(QString::fromLatin1(kCardNumberName), static_cast<unsigned>(settings.cardNumber));
    store.write(QString::fromLatin1(kBaudRateName), static_cast<unsigned>(settings.baudRate));
    for (const LinkPort& line : change.portMap)
        store.writeText(portMapKey(line.comNumber), QString::fromStdString(line.device));
    // The writes reach disk through close's sync, and a failure there is what this returns.
    return store.close();
}

}  // namespace glyphfeed
