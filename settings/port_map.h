#pragma once

#include <string>

#include "result.h"
#include "settings_failure.h"

// The device of serial port COM`port` from the group "Ports" of the user's settings
// (for example COM1=/dev/ttyUSB0); a port without an entry is /dev/ttyS{port-1}.
// Read at each call, so a map changed while the program runs takes effect at the next upload.
std::string deviceForPort(int port);

// Stores COM`port`=`device` in the group "Ports" of the user's settings (linkSettingsFilePath());
// an empty device removes the entry, so the port is /dev/ttyS{port-1} again. Fails when the
// settings file cannot be read or written.
Status<SettingsFailure> storeDeviceForPort(int port, const std::string& device);
