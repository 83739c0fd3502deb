/*
 * The Windows side of the settings location: the user's settings live in the registry under the
 * current user's Software\Taviq key and are opened through QSettings' native format.
 */
#include "settings_location.h"

#include <QSettings>

#include "user_settings.h"

namespace glyphfeed {

// For GlyphFeed1 this gives \HKEY_CURRENT_USER\Software\Taviq\GlyphFeed1.
QString userSettingsLocation(const QString& fileName)
{
    return QStringLiteral("\\HKEY_CURRENT_USER\\Software\\") + QString::fromLatin1(kSettingsOrganization) +
           QLatin1Char('\\') + fileName;
}

std::unique_ptr<QSettings> openSettingsOf(const QString& fileName)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kSettingsOrganization), fileName);
}

}  // namespace glyphfeed
