#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace ui {

// The settings file that fontpush's link settings, its port map and the folder of the font library
// chosen last live in; both fontpush and glyphpad use it.
inline constexpr char kUserSettingsFile[] = "GlyphFeed1";

// The current user's settings file `fileName` of organisation "Taviq":
// $XDG_CONFIG_HOME/Taviq/<fileName>.conf on Linux. Reading it never creates it.
std::unique_ptr<QSettings> openUserSettingsFile(const QString& fileName);

}  // namespace ui
