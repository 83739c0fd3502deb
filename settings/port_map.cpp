#include "port_map.h"

#include <QSettings>
#include <QStringList>

#include "serial_port.h"
#include "user_settings.h"
#include "settings_store.h"

namespace glyphfeed {

QString portMapKey(int port)
{
    return QStringLiteral("Ports/COM%1").arg(port);
}

std::string portMapEntry(int port)
{
    const auto settings = openUserSettingsFile(QString::fromLatin1(kUserSettingsFile));
    // The reason goes with the link settings, which are loaded from the same file at the same time.
    if (!settings)
        return {};
    const QVariant value = (*settings)->value(portMapKey(port));
    // An unquoted path with a comma comes back split at the comma.
    const QString device = value.typeId() == QMetaType::QStringList ? value.toStringList().join(QLatin1Char(','))
                                                                    : value.toString();
    return device.toStdString();
}

std::string deviceForPort(int port)
{
    const std::string entry = portMapEntry(port);
    return entry.empty() ? defaultComDevice(port) : entry;
}

Status<SettingsFailure> storeDeviceForPort(int port, const std::string& device)
{
    SettingsStore store;
    // A file that cannot be read is not written over: what it holds would be lost. A damaged one
    // keeps what could be read, as the link settings do.
    if (Status<SettingsFailure> opened = store.open(QString::fromLatin1(kUserSettingsFile)); !opened)
        return opened;
    store.writeText(portMapKey(port), QString::fromStdString(device));
    return store.close();
}

}  // namespace glyphfeed
