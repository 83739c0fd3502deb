#include "user_settings.h"

#include <QSettings>

#include "settings_file_checks.h"
#include "settings_location.h"

namespace glyphfeed {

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
