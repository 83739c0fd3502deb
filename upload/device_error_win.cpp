#include "device_error.h"

#include <windows.h>

bool isMissingDevice(int error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Windows refuses a COM port that another program holds open.
std::string deviceErrorAdvice(const std::string& device, int error)
{
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
        return {};
    return "fontpush: " + device + " may be open in another program; close it and try again\n";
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
