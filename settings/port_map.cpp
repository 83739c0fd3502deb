#include "port_map.h"

#include <QSettings>
#include <QStringList>

#include "serial_port.h"
#include "settings_file.h"
#include "settings_file_checks.h"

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

Status<SettingsFailure> storeDeviceForPort(int port, const std::string& device)
{
    const std::unique_ptr<QSettings> settings = openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile));
    // A file that cannot be read is not written over: what it holds would be lost. A damaged one
    // keeps what could be read, as the link settings do.
    if (settings->status() == QSettings::AccessError)
        return readFailure(*settings);
    if (device.empty())
        settings->remove(portKey(port));
    else
        settings->setValue(portKey(port), QString::fromStdString(device));
    settings->sync();
    if (settings->status() == QSettings::AccessError)
        return writeFailure(*settings);
    return Done{};
}
