#pragma once

#include <QString>
#include <string>

#include "link_parameters.h"
#include "result.h"
#include "settings_failure.h"

namespace glyphfeed {

// The line COM`port` of the group "Ports" of the user's settings as it stands (for example
// /dev/ttyUSB0 for COM1=/dev/ttyUSB0); empty when there is none, or when the settings file cannot be
// read. Read at each call, so a map changed while the program runs takes effect at the next upload.
std::string portMapEntry(int port);

// The device of serial port COM`port`: its line of the group "Ports" as it stands (which the upload's
// plan checks), or /dev/ttyS{port-1} when there is none.
std::string deviceForPort(int port);

// Stores COM`port`=`device` in the group "Ports" of the user's settings (userSettingsFilePath());
// an empty device removes the entry, so the port is /dev/ttyS{port-1} again. Fails when the
// settings file cannot be read or written.
Status<SettingsFailure> storeDeviceForPort(int port, const std::string& device);

// The key of COM`port`'s line, "Ports/COM3".
QString portMapKey(int port);

}  // namespace glyphfeed
