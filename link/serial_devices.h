#pragma once

#include <string>
#include <vector>

#include "file_kind.h"

// What opening a serial device for a moment tells: whether fontpush could use it now.
struct DeviceProbe {
    enum class State {
        Free,            // opens, and nobody holds it
        Missing,         // no such device
        Busy,            // another program holds it
        LeftExclusive,   // refused as busy, yet no program holds its lock (see PortRefusal)
        NotASerialPort,  // no terminal device: `kind` says what it is
        Refused,         // the system refuses it: `error` says why (no permission, no hardware)
    };
    State state = State::Missing;
    int error = 0;
    FileKind kind = FileKind::Other;
};

// Opens the device as the link does (a path that is no character device is told by its kind without
// being opened), asks whether another program holds its lock, and closes it; its settings are never
// touched. Opening raises DTR and RTS on a port nobody holds, as every open does; a port another
// program holds keeps its lines as they are, and one held by fontpush refuses the open.
DeviceProbe probeSerialDevice(const std::string& device);

// A serial device present on this computer; `target` is the device a /dev/serial/by-id link names.
struct PresentDevice {
    std::string path;
    std::string target;
};

// The serial devices present: the links in serial/by-id, ttyUSB*, ttyACM*, and the ttyS* that have
// a UART behind them (their type in the tty class of sysfs is not 0). `devRoot` is normally /dev,
// `ttyClass` /sys/class/tty.
std::vector<PresentDevice> presentSerialDevices(const std::string& devRoot = "/dev",
                                                const std::string& ttyClass = "/sys/class/tty");

// The path that two names of one device (a link and its target) share; the name itself when it
// cannot be resolved.
std::string canonicalDevice(const std::string& device);
