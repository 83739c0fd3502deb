/*
 * Reads and changes the terminal side's settings with termios2 ioctls. readLineSettings sums the
 * flags up as a LineSettings, and setTwoStopBits adds CSTOPB and leaves every other setting as it
 * was.
 */
#include "line_settings.h"

// termios2 reports any rate as a number; its header cannot share a file with <termios.h>.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace glyphfeed {

bool readLineSettings(int terminalFd, LineSettings& settings)
{
    struct termios2 current {};
    if (ioctl(terminalFd, TCGETS2, &current) != 0)
        return false;
    // The output speed is reported as the rate; the input speed is not looked at.
    settings.rate = current.c_ospeed;
    const char* size = "5";
    switch (current.c_cflag & CSIZE) {
    case CS6:
        size = "6";
        break;
    case CS7:
        size = "7";
        break;
    case CS8:
        size = "8";
        break;
    default:
        break;
    }
    const char* parity = !(current.c_cflag & PARENB) ? "N" : (current.c_cflag & PARODD) ? "O" : "E";
    // For example, CS8 with PARENB clear and CSTOPB set gives 8N2.
    settings.format = std::string(size) + parity + ((current.c_cflag & CSTOPB) ? "2" : "1");
    // raw holds only when none of these line, output and input processing flags is set.
    settings.raw = !(current.c_lflag & (ICANON | ECHO | ECHONL | ISIG | IEXTEN)) && !(current.c_oflag & OPOST) &&
                   !(current.c_iflag & (ICRNL | INLCR | IGNCR | ISTRIP | PARMRK | IUCLC));
    settings.xonXoff = (current.c_iflag & (IXON | IXOFF)) != 0;
    settings.hardwareFlow = (current.c_cflag & CRTSCTS) != 0;
    return true;
}

bool setTwoStopBits(int terminalFd)
{
    struct termios2 settings {};
    if (ioctl(terminalFd, TCGETS2, &settings) != 0)
        return false;
    // Read, change, write: only the stop bit flag changes.
    settings.c_cflag |= CSTOPB;
    return ioctl(terminalFd, TCSETS2, &settings) == 0;
}

}  // namespace glyphfeed
