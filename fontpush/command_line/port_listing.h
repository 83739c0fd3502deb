#pragma once

#include <functional>
#include <string>
#include <vector>

#include "serial_devices.h"

namespace glyphfeed {

// What --list-ports prints: COM1 to COM8 with the device each stands for and whether it can be
// opened now, then the serial devices present that no COM number stands for yet, and how to map one
// to a COM number (or, where COMn is the system's own name, how to name it).
std::string portListing(const std::function<std::string(int comNumber)>& deviceForCom,
                        const std::function<DeviceProbe(const std::string& device)>& probe,
                        const std::vector<PresentDevice>& present);

}  // namespace glyphfeed
