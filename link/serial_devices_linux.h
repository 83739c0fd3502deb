#pragma once

#include "serial_devices.h"

namespace glyphfeed {

// The serial devices present under these folders: the links in serial/by-id, ttyUSB*, ttyACM*, and
// the ttyS* that have a UART behind them (their type in the tty class of sysfs is not 0). `devRoot`
// is normally /dev, `ttyClass` /sys/class/tty.
std::vector<PresentDevice> presentSerialDevices(const std::string& devRoot, const std::string& ttyClass);

}  // namespace glyphfeed
