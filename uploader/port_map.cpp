#include "port_map.h"

#include <QSettings>
#include <QStringList>

#include "serial_port.h"
#include "settings_store.h"

std::string deviceForPort(int port)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(kSettingsOrganization),
                       QString::fromLatin1(kSettingsSection));
    const QVariant value = settings.value(QStringLiteral("Ports/COM%1").arg(port));
    // An unquoted path with a comma comes back split at the comma.
    const QString device = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                    : value.toString();
    if (device.isEmpty())
        return defaultComDevice(port);
    return device.toStdString();
}
