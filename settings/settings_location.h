#pragma once

#include <QString>
#include <memory>

class QSettings;

namespace glyphfeed {

// Where the user's settings live on this system, for the settings library's own use.

// The organisation whose settings these are.
inline constexpr char kSettingsOrganization[] = "Taviq";

// The user's settings `fileName` as QSettings reads and writes them: on Linux the one file
// userSettingsLocation(fileName), without QSettings' fallbacks to other files; on Windows the
// current user's registry key Software\Taviq\<fileName>.
std::unique_ptr<QSettings> openSettingsOf(const QString& fileName);

}  // namespace glyphfeed
