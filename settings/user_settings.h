#pragma once

#include <QString>
#include <memory>
#include <string>

#include "result.h"
#include "settings_failure.h"

class QSettings;

namespace glyphfeed {

// The settings file that fontpush's link settings, its port map and the folder of the font library
// chosen last live in; both fontpush and glyphpad use it.
inline constexpr char kUserSettingsFile[] = "GlyphFeed1";

// Where the current user's settings file `fileName` of organisation "Taviq" is:
// $XDG_CONFIG_HOME/Taviq/<fileName>.conf on Linux (~/.config/Taviq when that is not set).
QString userSettingsLocation(const QString& fileName);

// The settings file `fileName`, read when it is a regular file; reading never creates it. A file
// that is there but is no regular file (a FIFO, whose open would wait for a writer, a device, a
// folder) is never opened: that fails at once, with what it is.
Result<std::unique_ptr<QSettings>, SettingsFailure> openUserSettingsFile(const QString& fileName);

// Where kUserSettingsFile is, for a message that tells the user where to look.
std::string userSettingsFilePath();

}  // namespace glyphfeed
