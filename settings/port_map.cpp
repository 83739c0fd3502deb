#include "port_map.h"

#include <QSettings>
#include <QStringList>

#include "serial_port.h"
#include "settings_file.h"

namespace {

QString portKey(int port)
{
    return QStringLiteral("Ports/COM%1").arg(port);
}

}  // namespace

std::string deviceForPort(int port)
{
    const std::unique_ptr<QSettings> settings = openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile));
    const QVariant value = settings->value(portKey(port));
    // An unquoted path with a comma comes back split at the comma.
    const QString device = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                    : value.toString();
    if (device.isEmpty())
        return defaultComDevice(port);
    return device.toStdString();
}

bool storeDeviceForPort(int port, const std::string& device, std::string& settingsFile)
{
    const std::unique_ptr<QSettings> settings = openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile));
    settingsFile = settings->fileName().toStdString();
    if (device.empty())
        settings->remove(portKey(port));
    else
        settings->setValue(portKey(port), QString::fromStdString(device));
    settings->sync();
    return settings->status() == QSettings::NoError;
}
