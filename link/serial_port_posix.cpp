#include "serial_port.h"

#include "serial_rate.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

using Clock = SerialPort::Clock;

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

SerialPort::Result resultOfError(int error)
{
    return isLostError(error) ? SerialPort::Result::Lost : SerialPort::Result::Failed;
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

} // namespace

std::string defaultComDevice(int comNumber)
{
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

SerialPort::SerialPort()
    : interruptFd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
{
}

SerialPort::~SerialPort()
{
    close();
    if (interruptFd_ >= 0)
        ::close(interruptFd_);
}

void SerialPort::interrupt()
{
    const std::uint64_t one = 1;
    while (::write(interruptFd_, &one, sizeof one) < 0 && errno == EINTR) {
    }
}

void SerialPort::resetInterrupt()
{
    std::uint64_t count = 0;
    while (::read(interruptFd_, &count, sizeof count) < 0 && errno == EINTR) {
    }
}

bool SerialPort::isInterrupted() const
{
    pollfd entry{interruptFd_, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
}

// Waits for `events` on the device until the deadline or an interruption. Done when they arrived,
// Lost on hang-up.
SerialPort::Result SerialPort::waitFor(short events, Clock::time_point deadline) const
{
    for (;;) {
        pollfd entries[2] = {{fd_, events, 0}, {interruptFd_, POLLIN, 0}};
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

int SerialPort::open(const std::string& device)
{
    close();
    int fd;
    do {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return errno;

    // The lock keeps out other programs and other openers in this one; TIOCEXCL keeps out
    // later opens of the device by anyone without administrator rights.
    int error = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = errno == EWOULDBLOCK ? EBUSY : errno;
    else if (::ioctl(fd, TIOCEXCL) != 0)
        error = errno;
    if (error != 0) {
        ::close(fd);
        return error;
    }
    fd_ = fd;
    return 0;
}

int SerialPort::configure(std::uint32_t baudRate)
{
    termios settings{};
    if (::tcgetattr(fd_, &settings) != 0)
        return errno;

    // Raw: no echo, no line editing, no signals, no translation of characters, and no XON/XOFF:
    // hex text never holds those bytes, and one stray XOFF would stop the line for good.
    // CRTSCTS is left as the device had it.
    settings.c_iflag &=
        ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IUCLC | INPCK | IXON | IXOFF | IXANY);
    settings.c_oflag &= ~OPOST;
    settings.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cflag &= ~(CSIZE | PARENB | CSTOPB);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;

    const speed_t speed = standardSpeed(baudRate);
    if (speed != B0) {
        ::cfsetispeed(&settings, speed);
        ::cfsetospeed(&settings, speed);
    }
    if (::tcsetattr(fd_, TCSANOW, &settings) != 0)
        return errno;
    if (speed == B0) {
        const int error = setCustomRate(fd_, baudRate);
        if (error != 0)
            return error;
    }
    baudRate_ = baudRate;
    return 0;
}

void SerialPort::close()
{
    if (fd_ < 0)
        return;
    // The exclusive flag outlives this descriptor while anyone else holds the device open.
    ::ioctl(fd_, TIOCNXCL);
    ::close(fd_);
    fd_ = -1;
}

void SerialPort::discardPending()
{
    ::tcflush(fd_, TCOFLUSH);
    ::tcflush(fd_, TCIFLUSH);
}

SerialPort::Result SerialPort::transmit(std::string_view data, Clock::time_point deadline)
{
    // Nothing more goes out once the user has stopped.
    if (isInterrupted())
        return Result::Interrupted;
    const Result written = writeAll(data, deadline);
    if (written != Result::Done)
        return written;
    return waitTransmitted(deadline);
}

SerialPort::Result SerialPort::writeAll(std::string_view data, Clock::time_point deadline)
{
    while (!data.empty()) {
        const ssize_t written = ::write(fd_, data.data(), data.size());
        if (written > 0) {
            data.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0 && errno != EAGAIN)
            return resultOfError(errno);
        const Result ready = waitFor(POLLOUT, deadline);
        if (ready != Result::Done)
            return ready;
    }
    return Result::Done;
}

// tcdrain has no deadline: a line held back by flow control would block it for ever, so the
// driver's output queue is watched instead. A UART's own FIFO may still hold a few characters
// when the queue reads empty; they leave within a few milliseconds, well inside the reply time.
SerialPort::Result SerialPort::waitTransmitted(Clock::time_point deadline)
{
    for (;;) {
        int queued = 0;
        if (::ioctl(fd_, TIOCOUTQ, &queued) != 0)
            return resultOfError(errno);
        if (queued <= 0)
            return Result::Done;
        if (Clock::now() >= deadline)
            return Result::TimedOut;
        // Sleep about as long as the queued characters need on the line, watching for a hang-up.
        const auto lineTime = std::chrono::microseconds(10'000'000LL * queued / baudRate_);
        const Clock::duration nap = std::max<Clock::duration>(lineTime, std::chrono::milliseconds(1));
        const Result idle = waitFor(0, std::min(deadline, Clock::now() + nap));
        if (idle != Result::Done && idle != Result::TimedOut)
            return idle;
    }
}

SerialPort::Result SerialPort::readExactly(char* buffer, std::size_t count, std::size_t& received,
                                           Clock::time_point deadline)
{
    received = 0;
    while (received < count) {
        const Result ready = waitFor(POLLIN, deadline);
        if (ready != Result::Done)
            return ready;
        const ssize_t got = ::read(fd_, buffer + received, count - received);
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
