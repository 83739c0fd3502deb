/*
 * Maps a COM port number to a device path through the Ports group of the user's link settings
 * file, falling back to defaultComDevice.
 */
#include "port_map.h"

#include <QSettings>
#include <QStringList>

#include "serial_port.h"
#include "settings_file.h"

std::string deviceForPort(int port)
{
    const std::unique_ptr<QSettings> settings = openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile));
    const QVariant value = settings->value(QStringLiteral("Ports/COM%1").arg(port));
    // An unquoted path with a comma comes back split at the comma.
    const QString device = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                    : value.toString();
    // A missing key, such as no COM3 entry, or an empty value gives the default device.
    if (device.isEmpty())
        return defaultComDevice(port);
    return device.toStdString();
}
