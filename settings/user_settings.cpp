#include "user_settings.h"

#include "settings_file.h"

#include <QSettings>

namespace ui {
namespace {

constexpr char kOrganization[] = "Taviq";

}  // namespace

std::unique_ptr<QSettings> openUserSettingsFile(const QString& fileName)
{
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QString::fromLatin1(kOrganization), fileName);
}

}  // namespace ui

std::string linkSettingsFilePath()
{
    return ui::openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile))->fileName().toStdString();
}
