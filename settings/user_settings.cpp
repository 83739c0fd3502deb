/*
 * Reads and writes every value of the shared settings file, with each call opening its own
 * SettingsStore. readUserSettings fills the link values, the port map of each COM number, the zoom
 * and the last library folder in one pass. storeSettings writes only the parts of a SettingsChange
 * that are set and then closes, so one sync carries the whole change. openUserSettingsFile is the
 * gate every open goes through: it examines the file first and refuses one that is not regular
 * before QSettings could open it.
 */
#include "user_settings.h"

#include <QSettings>
#include <algorithm>

#include "settings_file_checks.h"
#include "settings_location.h"
#include "settings_store.h"

namespace glyphfeed {

namespace {

constexpr char kZoomKey[] = "GlyphEditor/Zoom";

QString portMapKey(int port)
{
    return QStringLiteral("Ports/COM%1").arg(port);
}

// Spaces around the number are dropped. Text that is no whole number, including "" for a missing
// value, gives kSmallestZoom. Example: " 7 " reads as 7 and is clamped to 4; "-2" is clamped to 1.
int zoomOf(const std::string& text)
{
    bool isNumber = false;
    const int factor = QString::fromStdString(text).trimmed().toInt(&isNumber);
    return isNumber ? std::clamp(factor, kSmallestZoom, kLargestZoom) : kSmallestZoom;
}

}  // namespace

UserSettings readUserSettings()
{
    UserSettings read;
    SettingsStore store;
    // A file that cannot be read gives every value its default.
    if (Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        read.link.failure = opened.failure();
    read.link.settings = readLinkSettings(
        [&store](const char* name, int defaultValue) { return store.read(QString::fromLatin1(name), defaultValue); });
    // Slot 0 holds COM kFirstComPort; a port with no line gets "" in its slot.
    for (int com = kFirstComPort; com <= kLastComPort; ++com)
        read.link.portMap[static_cast<std::size_t>(com - kFirstComPort)] = store.readText(portMapKey(com));
    read.zoom = zoomOf(store.readText(QString::fromLatin1(kZoomKey)));
    read.lastLibraryFolder = store.readText(QString::fromLatin1(kLastLibraryFolderKey));
    return read;
}

SettingsChange portMapChange(std::vector<LinkPort> lines)
{
    SettingsChange change;
    change.portMap = std::move(lines);
    return change;
}

SettingsChange zoomChange(int factor)
{
    SettingsChange change;
    change.zoom = factor;
    return change;
}

Status<SettingsFailure> storeSettings(const SettingsChange& change)
{
    SettingsStore store;
    // A file that cannot be read is not written over: what it holds would be lost. A damaged one
    // keeps what could be read.
    if (const Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        return opened;
    // Link values are written only when the change carries them, so a zoom-only change leaves them
    // as they stand.
    if (const std::optional<LinkSettings>& settings = change.settings) {
        // Stored as unsigned decimal text; the dialog hands back no negative value.
        store.write(QString::fromLatin1(kCardTypeName), static_cast<unsigned>(settings->cardType));
        if (change.portChosen)
            store.write(QString::fromLatin1(kCommPortName), static_cast<unsigned>(settings->commPort));
        store.write(QString::fromLatin1(kCardNumberName), static_cast<unsigned>(settings->cardNumber));
        store.write(QString::fromLatin1(kBaudRateName), static_cast<unsigned>(settings->baudRate));
    }
    for (const LinkPort& line : change.portMap)
        store.writeText(portMapKey(line.comNumber), QString::fromStdString(line.device));
    if (change.zoom)
        store.writeText(QString::fromLatin1(kZoomKey), QString::number(*change.zoom));
    if (change.lastLibraryFolder)
        store.writeText(QString::fromLatin1(kLastLibraryFolderKey), QString::fromStdString(*change.lastLibraryFolder));
    return store.close();
}

std::optional<std::string> withLastLibraryFolder(
    const std::function<std::optional<std::string>(std::string& folder)>& choose)
{
    const std::string remembered = readUserSettings().lastLibraryFolder;
    std::string folder = remembered;
    // choose may change folder in place; it is stored only when it then differs from what was
    // read.
    std::optional<std::string> chosen = choose(folder);
    if (folder != remembered) {
        SettingsChange change;
        change.lastLibraryFolder = folder;
        // Its failure is dropped, so the folder is only not remembered.
        storeSettings(change);
    }
    return chosen;
}

Result<std::unique_ptr<QSettings>, SettingsFailure> openUserSettingsFile(const QString& fileName)
{
    // Examined, never opened: the status of a FIFO comes back at once, its open would wait.
    if (auto refused = notRegularFile(userSettingsLocation(fileName).toStdString()))
        return *refused;
    return openSettingsOf(fileName);
}

std::string userSettingsFilePath()
{
    return userSettingsLocation(QString::fromLatin1(kUserSettingsFile)).toStdString();
}

}  // namespace glyphfeed
