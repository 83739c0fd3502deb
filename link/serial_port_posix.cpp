#include "serial_port.h"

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
    int interrupt = -1; // an eventfd, readable while interrupted
    SavedLineSettings found; // the line as open() found it
};

namespace {

using Clock = SerialPort::Clock;
using Result = SerialPort::Result;

// Whole milliseconds left until the deadline, rounded up so that poll never wakes early.
int millisecondsUntil(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, 60'000));
}

bool isLostError(int error)
{
    return error == EIO || error == ENXIO || error == ENODEV || error == EPIPE;
}

Result resultOfError(int error)
{
    return isLostError(error) ? Result::Lost : Result::Failed;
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

// Waits for `events` on the device until the deadline or an interruption. Done when they arrived,
// Lost on hang-up.
Result waitFor(const SerialPort::Handles& handles, short events, Clock::time_point deadline)
{
    for (;;) {
        pollfd entries[2] = {{handles.device, events, 0}, {handles.interrupt, POLLIN, 0}};
        const int ready = ::poll(entries, 2, millisecondsUntil(deadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return Result::Failed;
        }
        if (entries[1].revents & POLLIN)
            return Result::Interrupted;
        if (ready > 0) {
            if (entries[0].revents & events)
                return Result::Done;
            if (entries[0].revents & (POLLHUP | POLLERR | POLLNVAL))
                return Result::Lost;
        }
        if (Clock::now() >= deadline)
            return Result::TimedOut;
    }
}

Result writeAll(const SerialPort::Handles& handles, std::string_view data, Clock::time_point deadline)
{
    while (!data.empty()) {
        const ssize_t written = ::write(handles.device, data.data(), data.size());
        if (written > 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return resultOfError(errno);
        const Result ready = waitFor(handles, POLLOUT, deadline);
        if (ready != Result::Done)
            return ready;
    }
    return Result::Done;
}

// tcdrain has no deadline: a line held back by flow control would block it for ever, so the
// driver's output queue is watched instead. A UART's own FIFO may still hold a few characters
// when the queue reads empty; they leave within a few milliseconds, well inside the reply time.
Result waitTransmitted(const SerialPort::Handles& handles, std::uint32_t baudRate,
                                   Clock::time_point deadline)
{
    for (;;) {
        int queued = 0;
        if (::ioctl(handles.device, TIOCOUTQ, &queued) != 0)
            return resultOfError(errno);
        if (queued <= 0)
            return Result::Done;
        if (Clock::now() >= deadline)
            return Result::TimedOut;
        // Sleep about as long as the queued characters need on the line, watching for a hang-up.
        const auto lineTime = std::chrono::microseconds(10'000'000LL * queued / baudRate);
        const Clock::duration nap = std::max<Clock::duration>(lineTime, std::chrono::milliseconds(1));
        const Result idle = waitFor(handles, 0, std::min(deadline, Clock::now() + nap));
        if (idle != Result::Done && idle != Result::TimedOut)
            return idle;
    }
}

} // namespace

std::string defaultComDevice(int comNumber)
{
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

SerialPort::SerialPort()
    : handles_(std::make_unique<Handles>())
{
    handles_->interrupt = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
}

SerialPort::~SerialPort()
{
    close();
    if (handles_->interrupt >= 0)
        ::close(handles_->interrupt);
}

void SerialPort::interrupt()
{
    const std::uint64_t one = 1;
    while (::write(handles_->interrupt, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void SerialPort::resetInterrupt()
{
    std::uint64_t count = 0;
    while (::read(handles_->interrupt, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

bool SerialPort::isInterrupted() const
{
    pollfd entry{handles_->interrupt, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

Status<PortRefusal> SerialPort::open(const std::string& device)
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
        return PortRefusal{error, std::nullopt, false};
    }
    handles_->device = fd;
    return Done{};
}

bool SerialPort::isOpen() const
{
    return handles_->device >= 0;
}

// The tty driver's queues have a fixed size: there is nothing to ask for.
int SerialPort::setQueueSizes(std::size_t, std::size_t)
{
    return 0;
}

int SerialPort::configure(std::uint32_t baudRate)
{
    termios settings{};
    if (::tcgetattr(handles_->device, &settings) != 0)
        return errno;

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
        return errno;
    if (speed == B0) {
        const int error = setCustomRate(handles_->device, baudRate);
        if (error != 0)
            return error;
    }
    baudRate_ = baudRate;
    return 0;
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

SerialPort::Result SerialPort::transmit(std::string_view data, Clock::time_point deadline)
{
    // Nothing more goes out once the user has stopped.
    if (isInterrupted())
        return Result::Interrupted;
    const Result written = writeAll(*handles_, data, deadline);
    if (written != Result::Done)
        return written;
    return waitTransmitted(*handles_, baudRate_, deadline);
}

SerialPort::Result SerialPort::readExactly(char* buffer, std::size_t count, std::size_t& received,
                                           Clock::time_point deadline)
{
    received = 0;
    while (received < count) {
        const Result ready = waitFor(*handles_, POLLIN, deadline);
        if (ready != Result::Done)
            return ready;
        const ssize_t got = ::read(handles_->device, buffer + received, count - received);
        if (got > 0) {
            received += static_cast<std::size_t>(got);
            continue;
        }
        // Readable yet empty is the end of the line: the other side hung up.
        if (got == 0)
            return Result::Lost;
        if (errno != EINTR && errno != EAGAIN)
            return resultOfError(errno);
    }
    return Result::Done;
}

}  // namespace glyphfeed
