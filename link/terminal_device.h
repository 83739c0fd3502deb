#pragma once

#include <optional>
#include <string>

#include "serial_port.h"

namespace glyphfeed {

// Opening a path as a terminal device on Linux, shared by the port and by the probe of --list-ports.

// A descriptor of the opened terminal, or why there is none.
struct TerminalOpening {
    int fd = -1;
    PortFailure refusal;  // when fd < 0: a system error or no terminal
};

// Opens `device` for reading and writing without waiting (O_NONBLOCK) and without making it the
// controlling terminal. Anything but a character device is refused by its kind before it is
// opened, since opening a FIFO would let a program waiting to write into it go on; a character
// device that is no terminal is refused once open. A busy refusal tells whether anybody holds the
// port's lock.
TerminalOpening openTerminal(const std::string& device);

// Whether a program holds a lock on the device (the flock every opener of the link takes, or any
// other), as /proc/locks tells; none when that cannot be told.
std::optional<bool> isDeviceLocked(const std::string& device);

}  // namespace glyphfeed
