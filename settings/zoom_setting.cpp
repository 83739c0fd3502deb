#include "zoom_setting.h"

#include <QSettings>
#include <algorithm>

#include "user_settings.h"

int loadZoomFactor()
{
    const std::unique_ptr<QSettings> settings = ui::openUserSettingsFile(QString::fromLatin1(ui::kUserSettingsFile));
    bool isNumber = false;
    const int factor = settings->value(QString::fromLatin1(kZoomKey)).toString().trimmed().toInt(&isNumber);
    return isNumber ? std::clamp(factor, kSmallestZoom, kLargestZoom) : kSmallestZoom;
}

bool storeZoomFactor(int factor, std::string& settingsFile)
{
    const std::unique_ptr<QSettings> settings = ui::openUserSettingsFile(QString::fromLatin1(ui::kUserSettingsFile));
    settingsFile = settings->fileName().toStdString();
    settings->setValue(QString::fromLatin1(kZoomKey), factor);
    settings->sync();
    return settings->status() == QSettings::NoError;
}
