#include "settings_location.h"

#include <QSettings>
#include <QStandardPaths>

#include "user_settings.h"

namespace glyphfeed {

QString userSettingsLocation(const QString& fileName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/') +
           QString::fromLatin1(kSettingsOrganization) + QLatin1Char('/') + fileName + QStringLiteral(".conf");
}

std::unique_ptr<QSettings> openSettingsOf(const QString& fileName)
{
    // Named directly, so that QSettings opens no file but this one (it would read the organisation's
    // and the system's files too, unchecked).
    return std::make_unique<QSettings>(userSettingsLocation(fileName), QSettings::IniFormat);
}

}  // namespace glyphfeed
