/*
 * Opens both ends of a pseudo-terminal, both nonblocking, and when asked links a path to the
 * terminal side. hangUp, also run by the destructor, removes the link and closes both ends. If
 * create fails part way, the ends already opened are left for hangUp to close.
 */
#include "pty_line.h"

#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace glyphfeed {

PtyLine::~PtyLine()
{
    hangUp();
}

Status<LineFailure> PtyLine::create(const std::string& linkPath)
{
    using Step = LineFailure::Step;
    // O_NONBLOCK lets EmulatedCard::receive stop reading once the line is drained.
    cardFd_ = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (cardFd_ < 0)
        return systemFailure(Step::OpenPseudoTerminal);
    if (::grantpt(cardFd_) != 0 || ::unlockpt(cardFd_) != 0)
        return systemFailure(Step::UnlockPseudoTerminal);
    char name[128];
    if (::ptsname_r(cardFd_, name, sizeof name) != 0)
        return systemFailure(Step::NamePseudoTerminal);
    devicePath_ = name;

    // The terminal side keeps the kernel's settings of a fresh line, so whoever opens it must set it up.
    terminalFd_ = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    if (terminalFd_ < 0)
        return systemFailure(Step::OpenTerminalSide, name);
    if (linkPath.empty())
        return Done{};
    return link_.place(linkPath, devicePath_);
}

bool PtyLine::holdLine()
{
    termios settings{};
    if (::tcgetattr(terminalFd_, &settings) != 0)
        return false;
    // The stop character comes from the terminal side's current settings, not from a fixed value.
    const cc_t stop = settings.c_cc[VSTOP];
    return ::write(cardFd_, &stop, 1) == 1;
}

void PtyLine::hangUp()
{
    // Each descriptor is set to -1 once closed, so calling hangUp again, for example from the
    // destructor, closes nothing twice.
    link_.remove();
    if (cardFd_ >= 0) {
        ::close(cardFd_);
        cardFd_ = -1;
    }
    if (terminalFd_ >= 0) {
        ::close(terminalFd_);
        terminalFd_ = -1;
    }
}

}  // namespace glyphfeed
