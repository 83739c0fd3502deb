#include "device_error.h"

#include <windows.h>

namespace glyphfeed {

// Windows refuses a COM port that another program holds open as access denied.
DeviceError classifyDeviceError(int error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return DeviceError::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return DeviceError::Busy;
    default:
        return DeviceError::Other;
    }
}

std::optional<DeviceAccess> examineDevice(const std::string&)
{
    // Windows tells no owner and group that a user could be added to.
    return std::nullopt;
}

const char* exampleComDevice()
{
    return "\\\\.\\COM12";
}

}  // namespace glyphfeed
