/*
 * Windows wording for the command line's help and advice: there is no port map because COMn is the
 * system's own device name, and settings are kept in the registry.
 */
#include "system_words.h"

#include "registry_settings.h"

namespace glyphfeed {

const char* noPortMapReason()
{
    return "Windows 上没有 [Ports] 映射, COMn 就是系统的串口 \\\\.\\COMn; 其他串口用 --port 给出, 如 --port \\\\.\\COM12";
}

std::string settingsPlaceHelp()
{
    // The path comes from kRegistrySettingsPath, so the help text follows that constant.
    return std::string("设置保存在注册表 ") + kRegistrySettingsPath + " 中.\n";
}

const char* mapHelp()
{
    return "Windows 上没有 [Ports] 映射: COMn 就是系统的串口 \\\\.\\COMn";
}

const char* stopHelp()
{
    return "按 Ctrl+C 或 Ctrl+Break, 或者关闭控制台窗口, 都";
}

const char* stopStatusHelp()
{
    return "  130  被 Ctrl+C 或 Ctrl+Break 停止; 129 控制台窗口被关闭 (或注销, 关机)\n";
}

}  // namespace glyphfeed
