/*
 * Connects the command line to the user's settings file. userStoredSettings bundles a reader of
 * the link settings, the file's path and runMapPort. runMapPort stores one port-map line and
 * reports the outcome as text on the given streams.
 */
#include "user_stored_settings.h"

#include "console_text.h"
#include "serial_devices.h"
#include "settings_messages.h"
#include "user_settings.h"

namespace glyphfeed {

StoredSettings userStoredSettings()
{
    StoredSettings settings;
    // The lambda reads the file again each time it is called and keeps only its link part.
    settings.read = [] { return readUserSettings().link; };
    settings.portMapFile = userSettingsFilePath();
    settings.mapPort = &runMapPort;
    return settings;
}

int runMapPort(const LinkPort& assignment, std::FILE* out, std::FILE* err)
{
    if (const Status<SettingsFailure> stored = storeSettings(portMapChange({assignment})); !stored) {
        writeText(err, "fontpush: " + settingsFailureText(stored.failure()) + "\n");
        return 1;
    }
    const std::string file = userSettingsFilePath();
    const std::string port = "COM" + std::to_string(assignment.comNumber);
    // An empty device removes the line, so the port falls back to its default device, which the
    // message then names.
    const std::string device = assignment.device.empty() ? defaultComDevice(assignment.comNumber) : assignment.device;
    if (assignment.device.empty())
        writeText(out, port + " 的映射已删除, " + port + " 现在是 " + device + " (" + file + ")\n");
    else
        writeText(out, port + " 现在是 " + device + " (已保存在 " + file + ")\n");
    // A missing device only earns a warning: the line is already stored and the status stays 0.
    if (probeSerialDevice(device).state == DeviceProbe::State::Missing)
        writeText(err, "fontpush: 注意: " + device + " 现在不存在\n");
    return 0;
}

}  // namespace glyphfeed
