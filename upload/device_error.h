#pragma once

#include <optional>
#include <string>

#include "system_error.h"

namespace glyphfeed {

// The system's half of explaining a port that did not open: error numbers are errno on Linux and
// GetLastError() on Windows. In device_error_posix.cpp and device_error_win.cpp.

// What an error number says about a device that did not open.
enum class DeviceError {
    Missing,         // no device has that name
    Busy,            // another program holds it
    NoPermission,    // the user may not open it
    NotASerialPort,  // it is there but no terminal
    NoHardware,      // the device has no port behind it
    Other,
};

// Who may open a device, as its owner, group and mode bits say.
struct DeviceAccess {
    std::string kernelName;   // the device's own name, whatever link led to it ("ttyUSB0")
    std::string owner;
    std::string group;
    unsigned groupId = 0;
    bool groupMayReadWrite = false;
};

// Who may open the device, as the system says; none where it cannot be told.
std::optional<DeviceAccess> examineDevice(const std::string& device);
// A device that a COM port could be mapped to, for an example.
const char* exampleComDevice();

// Which of the failures the user can mend an error number is.
DeviceError classifyDeviceError(int error);

}  // namespace glyphfeed
