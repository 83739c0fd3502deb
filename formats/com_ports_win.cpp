#include "com_ports.h"

namespace glyphfeed {

std::string defaultComDevice(int comNumber)
{
    return "\\\\.\\COM" + std::to_string(comNumber);
}

// \\.\COM12, or \\?\ and a device's name.
bool isDevicePath(std::string_view text)
{
    return text.size() > 4 && (text.substr(0, 4) == "\\\\.\\" || text.substr(0, 4) == "\\\\?\\");
}

}  // namespace glyphfeed
