#pragma once

#include <QString>
#include <memory>

class QSettings;

// The name of the settings file that holds fontpush's link settings and its port map.
inline constexpr char kLinkSettingsFile[] = "GlyphFeed1";

// The current user's settings file `fileName` of organisation "Taviq":
// $XDG_CONFIG_HOME/Taviq/<fileName>.conf on Linux. Reading it never creates it.
std::unique_ptr<QSettings> openUserSettingsFile(const QString& fileName);
