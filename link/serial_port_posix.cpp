#include "serial_port.h"

#include "port_deadline.h"
#include "saved_line_settings.h"
#include "serial_rate.h"
#include "terminal_device.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace glyphfeed {

struct SerialPort::Handles {
    int device = -1;
    int wake = -1; // an eventfd, readable while the port is stopped
    SavedLineSettings found; // the line as open() found it
    // How the write begun last went: the bytes it took, or the system's error.
    std::size_t written = 0;
    int writeError = 0;
};

namespace {

using Clock = SerialPort::Clock;
using What = PortFailure::What;

bool hasHungUp(const SerialPort::Handles& handles)
{
    pollfd entry{handles.device, 0, 0};
    return ::poll(&entry, 1, 0) > 0 && (entry.revents & (POLLHUP | POLLERR)) != 0;
}

// A device that went away answers ENXIO or ENODEV; a line that hung up answers EIO to writes. Any
// other error, EIO on a line still up among them (an adapter's I/O error), is the system's.
PortFailure failureOf(const SerialPort::Handles& handles, int error)
{
    if (error == ENXIO || error == ENODEV || hasHungUp(handles))
        return PortFailure::of(What::Lost);
    return PortFailure::system(error);
}

// B0 for the rates without a speed constant, which go through setCustomRate.
speed_t standardSpeed(std::uint32_t baudRate)
{
    switch (baudRate) {
    case 9600:
        return B9600;
    case 38400:
        return B38400;
    case 57600:
        return B57600;
    default:
        return B0;
    }
}

// Waits for `events` on the device until the deadline or a stop; Lost on a hang-up.
PortStatus waitFor(const SerialPort::Handles& handles, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entries[2] = {{handles.device, events, 0}, {handles.wake, POLLIN, 0}};
        const int ready = ::poll(entries, 2, millisecondsUntil(deadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return PortFailure::system(errno);
        }
        if (entries[1].revents & POLLIN)
            return PortFailure::of(What::Interrupted);
        if (ready > 0) {
            if (entries[0].revents & events)
                return Done{};
            if (entries[0].revents & (POLLHUP | POLLERR | POLLNVAL))
                return PortFailure::of(What::Lost);
        }
        if (Clock::now() >= deadline)
            return PortFailure::of(What::TimedOut);
    }
}

} // namespace

SerialPort::SerialPort()
    : handles_(std::make_unique<Handles>())
{
    handles_->wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialPort::~SerialPort()
{
    close();
    if (handles_->wake >= 0)
        ::close(handles_->wake);
}

void SerialPort::wakeWaits()
{
    const std::uint64_t one = 1;
    while (::write(handles_->wake, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void SerialPort::calmWaits()
{
    std::uint64_t count = 0;
    while (::read(handles_->wake, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

PortStatus SerialPort::open(const std::string& device)
{
    close();
    const TerminalOpening opening = openTerminal(device);
    if (opening.fd < 0)
        return opening.refusal;
    const int fd = opening.fd;

    // The lock keeps out other programs and other openers in this one; TIOCEXCL keeps out
    // later opens of the device by anyone without administrator rights.
    int error = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::ioctl(fd, TIOCEXCL) != 0)
        error = errno;
    else if ((error = handles_->found.save(fd)) != 0)
        ::ioctl(fd, TIOCNXCL);
    if (error != 0) {
        ::close(fd);
        return PortFailure::system(error);
    }
    handles_->device = fd;
    return Done{};
}

bool SerialPort::isOpen() const
{
    return handles_->device >= 0;
}

// The tty driver's queues have a fixed size: there is nothing to ask for.
PortStatus SerialPort::setQueueSizes(std::size_t, std::size_t)
{
    return Done{};
}

PortStatus SerialPort::configure(std::uint32_t baudRate)
{
    termios settings{};
    if (::tcgetattr(handles_->device, &settings) != 0)
        return PortFailure::system(errno);

    // Raw: no echo, no line editing, no signals, no translation of characters, and no XON/XOFF:
    // hex text never holds those bytes, and one stray XOFF would stop the line for good.
    // CRTSCTS is left as the device had it.
    settings.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC |
                                               INPCK | IXON | IXOFF | IXANY);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;

    const speed_t speed = standardSpeed(baudRate);
    if (speed != B0) {
        ::cfsetispeed(&settings, speed);
        ::cfsetospeed(&settings, speed);
    }
    if (::tcsetattr(handles_->device, TCSANOW, &settings) != 0)
        return PortFailure::system(errno);
    if (speed == B0) {
        if (const int error = setCustomRate(handles_->device, baudRate); error != 0)
            return PortFailure::system(error);
    }
    baudRate_ = baudRate;
    return Done{};
}

void SerialPort::close()
{
    if (handles_->device < 0)
        return;
    // What is still queued must not leave at the settings given back.
    ::tcflush(handles_->device, TCOFLUSH);
    handles_->found.restore(handles_->device);
    // The exclusive flag outlives this descriptor while anyone else holds the device open.
    ::ioctl(handles_->device, TIOCNXCL);
    ::close(handles_->device);
    handles_->device = -1;
}

void SerialPort::discardPending()
{
    ::tcflush(handles_->device, TCOFLUSH);
    ::tcflush(handles_->device, TCIFLUSH);
}

void SerialPort::startWrite(std::string_view data)
{
    const ssize_t written = ::write(handles_->device, data.data(), data.size());
    handles_->written = written > 0 ? static_cast<std::size_t>(written) : 0;
    handles_->writeError = written < 0 && errno != EINTR && errno != EAGAIN ? errno : 0;
}

Result<std::size_t, PortFailure> SerialPort::finishWrite(Clock::time_point deadline)
{
    if (handles_->writeError != 0)
        return failureOf(*handles_, handles_->writeError);
    if (handles_->written > 0)
        return handles_->written;
    // The driver took nothing: wait until it has room.
    if (const PortStatus room = waitFor(*handles_, POLLOUT, deadline); !room)
        return room.failure();
    return std::size_t{0};
}

Result<std::size_t, PortFailure> SerialPort::readSome(char* buffer, std::size_t count, Clock::time_point deadline)
{
    for (;;) {
        if (const PortStatus ready = waitFor(*handles_, POLLIN, deadline); !ready)
            return ready.failure();
        const ssize_t got = ::read(handles_->device, buffer, count);
        if (got > 0)
            return static_cast<std::size_t>(got);
        // Readable yet empty is the end of the line: the other side hung up.
        if (got == 0)
            return PortFailure::of(What::Lost);
        if (errno != EINTR && errno != EAGAIN)
            return failureOf(*handles_, errno);
    }
}

Result<std::size_t, PortFailure> SerialPort::queuedOutput()
{
    int queued = 0;
    if (::ioctl(handles_->device, TIOCOUTQ, &queued) != 0)
        return failureOf(*handles_, errno);
    return static_cast<std::size_t>(std::max(queued, 0));
}

PortStatus SerialPort::pause(Clock::time_point until)
{
    // No event is asked for: only a stop or a hang-up ends the wait early.
    const PortStatus waited = waitFor(*handles_, 0, until);
    if (!waited && waited.failure().what == What::TimedOut)
        return Done{};
    return waited;
}

}  // namespace glyphfeed
