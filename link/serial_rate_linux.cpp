#include "serial_rate.h"

// The kernel's termios2 carries arbitrary rates; its header cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <cerrno>
#include <sys/ioctl.h>

namespace glyphfeed {

int setCustomRate(int fd, std::uint32_t baudRate)
{
    struct termios2 settings {};
    if (ioctl(fd, TCGETS2, &settings) != 0)
        return errno;
    settings.c_cflag &= ~static_cast<tcflag_t>(CBAUD | (CBAUD << IBSHIFT));
    settings.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
    settings.c_ispeed = baudRate;
    settings.c_ospeed = baudRate;
    if (ioctl(fd, TCSETS2, &settings) != 0)
        return errno;
    return 0;
}

}  // namespace glyphfeed
