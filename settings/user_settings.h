#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "link_setting_rules.h"
#include "result.h"
#include "settings_failure.h"

class QSettings;

namespace glyphfeed {

// The one door to the user's settings file, which fontpush and glyphpad share: one read gives all it
// holds, one write stores what a dialog, --map or a program changed.

// The settings file, of organisation "Taviq".
inline constexpr char kUserSettingsFile[] = "GlyphFeed1";

// Where the folder of the font library chosen last is kept.
inline constexpr char kLastLibraryFolderKey[] = "FontLibrary/LastFolder";

// How many times its own size every window of the programs is shown.
inline constexpr int kSmallestZoom = 1;
inline constexpr int kLargestZoom = 4;

// Everything the settings file holds, read at once.
struct UserSettings {
    // The four link values and the port map; a file that cannot be read gives the defaults and why.
    StoredLinkSettings link;
    // The windows' zoom: kSmallestZoom when none is stored or it is no whole number, and a number beyond
    // the range at the nearest end of it.
    int zoom = kSmallestZoom;
    // The folder of the font library chosen last; "" when none is remembered.
    std::string lastLibraryFolder;
};

// Reads the settings file once. Never waits: a file that is no regular file (a FIFO) is not opened.
// Reading never creates it.
UserSettings readUserSettings();

// What one write changes; the rest of the file stays as it is.
struct SettingsChange {
    std::optional<LinkSettings> settings;  // the four link values
    bool portChosen = true;                // false: "CommPort" keeps what it holds, whatever that is
    std::vector<LinkPort> portMap;         // lines of [Ports]: COMn=device, an empty device removing one
    std::optional<int> zoom;
    std::optional<std::string> lastLibraryFolder;
};

// The change of `lines` alone, of the windows' zoom alone.
SettingsChange portMapChange(std::vector<LinkPort> lines);
SettingsChange zoomChange(int factor);

// Writes the change in one go; fails when the file could not be read (what it holds would be lost)
// or written, and then nothing of the change is stored. Writing drops the file's comments and blank
// lines: QSettings keeps only its values.
Status<SettingsFailure> storeSettings(const SettingsChange& change);

// Runs `choose` with the folder of the font library chosen last, and remembers the folder it leaves
// there, when it changed it (a remembered folder that cannot be stored is only not remembered).
std::optional<std::string> withLastLibraryFolder(
    const std::function<std::optional<std::string>(std::string& folder)>& choose);

// Where the current user's settings file `fileName` of organisation "Taviq" is:
// $XDG_CONFIG_HOME/Taviq/<fileName>.conf on Linux (~/.config/Taviq when that is not set).
QString userSettingsLocation(const QString& fileName);

// Where kUserSettingsFile is, for a message that tells the user where to look.
std::string userSettingsFilePath();

// The settings file `fileName`, read when it is a regular file. A file that is there but is no
// regular file (a FIFO, whose open would wait for a writer, a device, a folder) is never opened: that
// fails at once, with what it is. For the settings store.
Result<std::unique_ptr<QSettings>, SettingsFailure> openUserSettingsFile(const QString& fileName);

}  // namespace glyphfeed
