/*
 * Maps COMn to /dev/ttyS(n-1); any absolute path but "/" names a device.
 */
#include "com_ports.h"

namespace glyphfeed {

std::string defaultComDevice(int comNumber)
{
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

bool isDevicePath(std::string_view text)
{
    return text.size() > 1 && text[0] == '/';
}

}  // namespace glyphfeed
