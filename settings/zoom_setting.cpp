/*
 * Reads and stores the windows' zoom on its own. Loading opens the settings file directly and
 * treats a refused file as no zoom stored; storing goes through a SettingsStore and its close.
 */
#include "zoom_setting.h"

#include <QSettings>
#include <algorithm>

#include "settings_store.h"
#include "user_settings.h"

namespace glyphfeed {

int loadZoomFactor()
{
    const auto settings = openUserSettingsFile(QString::fromLatin1(kUserSettingsFile));
    if (!settings)
        return kSmallestZoom;
    bool isNumber = false;
    // For example, " 9 " gives 4 after clamping, and "x" gives kSmallestZoom.
    const int factor = (*settings)->value(QString::fromLatin1(kZoomKey)).toString().trimmed().toInt(&isNumber);
    return isNumber ? std::clamp(factor, kSmallestZoom, kLargestZoom) : kSmallestZoom;
}

Status<SettingsFailure> storeZoomFactor(int factor)
{
    SettingsStore store;
    if (Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        return opened;
    store.writeText(QString::fromLatin1(kZoomKey), QString::number(factor));
    return store.close();
}

}  // namespace glyphfeed
