/*
 * Linux wording for the command line's help and advice: COMn can be mapped through [Ports],
 * settings live in a file, and three signals stop an upload.
 */
#include "system_words.h"

namespace glyphfeed {

const char* noPortMapReason()
{
    // Null tells callers that --map and the [Ports] group work here.
    return nullptr;
}

std::string settingsPlaceHelp()
{
    return "设置保存在 ~/.config/Taviq/GlyphFeed1.conf.\n";
}

const char* mapHelp()
{
    return "在 [Ports] 中设定 COMn 对应的设备; 设备为空时删除该项";
}

const char* stopHelp()
{
    return "Ctrl+C (SIGINT), SIGTERM 或终端断开 (SIGHUP) ";
}

const char* stopStatusHelp()
{
    return "  130  被 Ctrl+C (SIGINT) 停止; 143 被 SIGTERM 停止; 129 终端断开 (SIGHUP)\n";
}

}  // namespace glyphfeed
