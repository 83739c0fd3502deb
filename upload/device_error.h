#pragma once

#include <optional>
#include <string>

#include "system_error.h"

// The system's half of explaining a port that did not open: error numbers are errno on Linux and
// GetLastError() on Windows. In device_error_posix.cpp and device_error_win.cpp.

// Who may open a device, as its owner, group and mode bits say.
struct DeviceAccess {
    std::string kernelName;   // the device's own name, whatever link led to it ("ttyUSB0")
    std::string owner;
    std::string group;
    unsigned groupId = 0;
    bool groupMayReadWrite = false;
};

// Whether the error says that no device has that name.
bool isMissingDevice(int error);
// Lines telling the user how to mend the error, when there is a way; empty otherwise.
std::string deviceErrorAdvice(const std::string& device, int error);
// Who may open the device, as the system says; none where it cannot be told.
std::optional<DeviceAccess> examineDevice(const std::string& device);
// A device that a COM port could be mapped to, for an example.
const char* exampleComDevice();
