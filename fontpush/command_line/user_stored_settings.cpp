#include "user_stored_settings.h"

#include "console_text.h"
#include "port_map.h"
#include "user_settings.h"
#include "settings_messages.h"
#include "stored_link_settings.h"
#include "serial_devices.h"

namespace glyphfeed {

StoredSettings userStoredSettings()
{
    StoredSettings settings;
    settings.linkSettings = [] {
        const LoadedLinkSettings loaded = loadLinkSettings();
        return StoredLinkSettings{loaded.settings, loaded.failure ? defaultsInsteadText(*loaded.failure) : std::string()};
    };
    settings.deviceForCom = &deviceForPort;
    settings.portMapFile = userSettingsFilePath();
    settings.mapPort = &runMapPort;
    return settings;
}

int runMapPort(const LinkPort& assignment, std::FILE* out, std::FILE* err)
{
    if (const Status<SettingsFailure> stored = storeDeviceForPort(assignment.comNumber, assignment.device); !stored) {
        writeText(err, "fontpush: " + settingsFailureText(stored.failure()) + "\n");
        return 1;
    }
    const std::string file = userSettingsFilePath();
    const std::string port = "COM" + std::to_string(assignment.comNumber);
    const std::string device = deviceForPort(assignment.comNumber);
    if (assignment.device.empty())
        writeText(out, port + " 的映射已删除, " + port + " 现在是 " + device + " (" + file + ")\n");
    else
        writeText(out, port + " 现在是 " + device + " (已保存在 " + file + ")\n");
    if (probeSerialDevice(device).state == DeviceProbe::State::Missing)
        writeText(err, "fontpush: 注意: " + device + " 现在不存在\n");
    return 0;
}

}  // namespace glyphfeed
