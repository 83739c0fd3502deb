#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "com_ports.h"
#include "file_kind.h"

namespace glyphfeed {

// What opening a serial device for a moment tells: whether fontpush could use it now.
struct DeviceProbe {
    enum class State {
        Free,            // opens, and nobody holds it
        Missing,         // no such device
        Busy,            // another program holds it
        LeftExclusive,   // refused as busy, yet no program holds its lock (see PortFailure)
        NotASerialPort,  // no terminal device: `kind` says what it is
        Refused,         // the system refuses it: `error` says why (no permission, no hardware)
    };
    State state = State::Missing;
    int error = 0;
    FileKind kind = FileKind::Other;
};

// Opens the device as the link does (a path that is no character device is told by its kind without
// being opened) and closes it; its settings are never touched. Opening raises DTR and RTS on a port
// nobody holds, as every open does; a port another program holds keeps its lines as they are, and
// one held by fontpush refuses the open. On Linux it opens without waiting (O_NONBLOCK) and without
// becoming its controlling terminal, and asks whether another program holds its lock; on Windows,
// where a port has one opener at a time, it asks the driver for the port's line settings.
DeviceProbe probeSerialDevice(const std::string& device);

// A serial device present on this computer; `target` is the device a /dev/serial/by-id link names.
struct PresentDevice {
    std::string path;
    std::string target;
};

// The serial devices present. On Linux the links in /dev/serial/by-id, ttyUSB*, ttyACM*, and the
// ttyS* that have a UART behind them (see serial_devices_linux.h); on Windows the ports of the
// system's list, HKEY_LOCAL_MACHINE\HARDWARE\DEVICEMAP\SERIALCOMM, as \\.\COMn, in the order of n.
std::vector<PresentDevice> presentSerialDevices();

// The path that two names of one device (a link and its target) share; the name itself when it
// cannot be resolved.
std::string canonicalDevice(const std::string& device);

}  // namespace glyphfeed
