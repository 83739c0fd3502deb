#include "serial_port.h"

#include <windows.h>

#include "file_kind_win.h"
#include "utf16_text.h"

#include <algorithm>
#include <optional>

namespace glyphfeed {

struct SerialPort::Handles {
    HANDLE device = INVALID_HANDLE_VALUE;
    HANDLE interrupt = nullptr; // a manual-reset event, set while interrupted
    HANDLE completion = nullptr; // a manual-reset event for the device's overlapped operations
    COMMTIMEOUTS timeouts{};     // the write timeouts as the port had them; reads set their own
    // The line and its timeouts as open() found them, for close() to give back.
    std::optional<DCB> foundSettings;
    std::optional<COMMTIMEOUTS> foundTimeouts;
};

namespace {

using Clock = SerialPort::Clock;
using Result = SerialPort::Result;

// Allowance beyond a deadline for the driver's own read timeout to end a read first, so that the
// characters it did receive are kept.
constexpr auto kDriverTimeoutGrace = std::chrono::milliseconds(50);

// Whole milliseconds left until the deadline, rounded up so that a wait never ends early.
DWORD millisecondsUntil(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<DWORD>(std::min<long long>(ms, 60'000));
}

// Errors of an open handle whose device has gone: unplugged, or the other end hung up (a
// pseudo-terminal under Wine answers ERROR_BROKEN_PIPE, then ERROR_NOT_READY).
bool isLostError(DWORD error)
{
    switch (error) {
    case ERROR_ACCESS_DENIED:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_GEN_FAILURE:
    case ERROR_BROKEN_PIPE:
    case ERROR_OPERATION_ABORTED:
    case ERROR_DEVICE_NOT_CONNECTED:
    case ERROR_DEVICE_REMOVED:
        return true;
    default:
        return false;
    }
}

Result resultOfError(DWORD error)
{
    return isLostError(error) ? Result::Lost : Result::Failed;
}

// A file or a pipe is no serial port. Every other kind goes on to the port's own calls, which fail
// on a device that is no port.
bool isNoDevice(FileKind kind)
{
    return kind == FileKind::Regular || kind == FileKind::Fifo;
}

PortRefusal refusedAs(FileKind kind)
{
    return PortRefusal{0, kind, false};
}

bool interrupted(const SerialPort::Handles& handles)
{
    return ::WaitForSingleObject(handles.interrupt, 0) == WAIT_OBJECT_0;
}

// Waits for an overlapped operation on the device until the deadline or an interruption, cancelling
// it when either comes first. `transferred` tells how many bytes it moved either way.
Result finish(const SerialPort::Handles& handles, OVERLAPPED& operation, DWORD& transferred,
              Clock::time_point deadline)
{
    const HANDLE events[2] = {operation.hEvent, handles.interrupt};
    Result outcome = Result::Done;
    for (;;) {
        const DWORD woken = ::WaitForMultipleObjects(2, events, FALSE, millisecondsUntil(deadline));
        if (woken == WAIT_OBJECT_0)
            break;
        if (woken == WAIT_TIMEOUT && Clock::now() < deadline)
            continue;
        outcome = woken == WAIT_OBJECT_0 + 1 ? Result::Interrupted
                  : woken == WAIT_TIMEOUT    ? Result::TimedOut
                                             : Result::Failed;
        ::CancelIoEx(handles.device, &operation);
        break;
    }
    // Even a cancelled operation must end before its buffer and OVERLAPPED go; cancelling is prompt.
    transferred = 0;
    if (::GetOverlappedResult(handles.device, &operation, &transferred, TRUE) || outcome != Result::Done)
        return outcome;
    const DWORD error = ::GetLastError();
    // The driver's own total timeout ended a read: what arrived is in `transferred`.
    return error == ERROR_TIMEOUT ? Result::TimedOut : resultOfError(error);
}

// Starts a read or write (its result and error given) and waits for it as finish() does.
Result complete(const SerialPort::Handles& handles, BOOL started, OVERLAPPED& operation, DWORD& transferred,
                Clock::time_point deadline)
{
    if (!started) {
        const DWORD error = ::GetLastError();
        if (error != ERROR_IO_PENDING) {
            transferred = 0;
            return error == ERROR_TIMEOUT ? Result::TimedOut : resultOfError(error);
        }
    }
    return finish(handles, operation, transferred, deadline);
}

OVERLAPPED freshOperation(const SerialPort::Handles& handles)
{
    ::ResetEvent(handles.completion);
    OVERLAPPED operation{};
    operation.hEvent = handles.completion;
    return operation;
}

Result writeAll(const SerialPort::Handles& handles, std::string_view data, Clock::time_point deadline)
{
    while (!data.empty()) {
        OVERLAPPED operation = freshOperation(handles);
        const BOOL started =
            ::WriteFile(handles.device, data.data(), static_cast<DWORD>(data.size()), nullptr, &operation);
        DWORD written = 0;
        const Result result = complete(handles, started, operation, written, deadline);
        data.remove_prefix(std::min<std::size_t>(written, data.size()));
        // A write timeout the port already had may end a write early; the rest goes in the next one.
        if (result != Result::Done && !(result == Result::TimedOut && Clock::now() < deadline))
            return result;
    }
    return Result::Done;
}

// FlushFileBuffers has no deadline: a line held back by flow control would block it for ever, so
// the driver's output queue is watched instead.
Result waitTransmitted(const SerialPort::Handles& handles, std::uint32_t baudRate, Clock::time_point deadline)
{
    for (;;) {
        DWORD errors = 0;
        COMSTAT status{};
        if (!::ClearCommError(handles.device, &errors, &status))
            return resultOfError(::GetLastError());
        if (status.cbOutQue == 0)
            return Result::Done;
        if (Clock::now() >= deadline)
            return Result::TimedOut;
        // Sleep about as long as the queued characters need on the line.
        const auto lineTime = std::chrono::microseconds(10'000'000LL * status.cbOutQue / baudRate);
        const Clock::duration nap = std::max<Clock::duration>(lineTime, std::chrono::milliseconds(1));
        if (::WaitForSingleObject(handles.interrupt, millisecondsUntil(std::min(deadline, Clock::now() + nap))) ==
            WAIT_OBJECT_0)
            return Result::Interrupted;
    }
}

} // namespace

SerialPort::SerialPort()
    : handles_(std::make_unique<Handles>())
{
    handles_->interrupt = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handles_->completion = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

SerialPort::~SerialPort()
{
    close();
    ::CloseHandle(handles_->completion);
    ::CloseHandle(handles_->interrupt);
}

void SerialPort::interrupt()
{
    ::SetEvent(handles_->interrupt);
}

void SerialPort::resetInterrupt()
{
    ::ResetEvent(handles_->interrupt);
}

bool SerialPort::isInterrupted() const
{
    return interrupted(*handles_);
}

Status<PortRefusal> SerialPort::open(const std::string& device)
{
    close();
    // No sharing: a COM port has one opener at a time.
    const HANDLE handle = ::CreateFileW(wideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const int error = static_cast<int>(::GetLastError());
        // A folder opens only with backup semantics: refused as access denied, it is told by its kind.
        if (const auto kind = fileKindAt(device, Links::Followed); kind && *kind == FileKind::Directory)
            return refusedAs(FileKind::Directory);
        return PortRefusal{error, std::nullopt, false};
    }
    if (const FileKind kind = fileKindOf(handle); isNoDevice(kind)) {
        ::CloseHandle(handle);
        return refusedAs(kind);
    }
    handles_->device = handle;

    DCB found{};
    found.DCBlength = sizeof found;
    if (::GetCommState(handle, &found))
        handles_->foundSettings = found;
    // Writes keep the port's own timeouts; every read sets its own from its deadline.
    COMMTIMEOUTS timeouts{};
    if (::GetCommTimeouts(handle, &timeouts))
        handles_->foundTimeouts = timeouts;
    handles_->timeouts = timeouts;
    return Done{};
}

bool SerialPort::isOpen() const
{
    return handles_->device != INVALID_HANDLE_VALUE;
}

int SerialPort::setQueueSizes(std::size_t input, std::size_t output)
{
    if (!::SetupComm(handles_->device, static_cast<DWORD>(input), static_cast<DWORD>(output)))
        return static_cast<int>(::GetLastError());
    return 0;
}

int SerialPort::configure(std::uint32_t baudRate)
{
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!::GetCommState(handles_->device, &settings))
        return static_cast<int>(::GetLastError());

    // Binary, 8N1, and no XON/XOFF either way: hex text never holds those bytes, and one stray XOFF
    // would stop the line for good. No character is dropped or replaced, and a line error does not
    // stop every later read and write. Hardware flow control stays as the port had it.
    settings.BaudRate = baudRate;
    settings.ByteSize = 8;
    settings.Parity = NOPARITY;
    settings.StopBits = ONESTOPBIT;
    settings.fBinary = TRUE;
    settings.fParity = FALSE;
    settings.fOutX = FALSE;
    settings.fInX = FALSE;
    settings.fErrorChar = FALSE;
    settings.fNull = FALSE;
    settings.fAbortOnError = FALSE;
    if (!::SetCommState(handles_->device, &settings))
        return static_cast<int>(::GetLastError());
    baudRate_ = baudRate;
    return 0;
}

void SerialPort::close()
{
    if (handles_->device == INVALID_HANDLE_VALUE)
        return;
    // What is still queued must not leave at the settings given back.
    ::PurgeComm(handles_->device, PURGE_TXABORT | PURGE_TXCLEAR);
    if (handles_->foundSettings)
        ::SetCommState(handles_->device, &*handles_->foundSettings);
    if (handles_->foundTimeouts)
        ::SetCommTimeouts(handles_->device, &*handles_->foundTimeouts);
    handles_->foundSettings.reset();
    handles_->foundTimeouts.reset();
    ::CloseHandle(handles_->device);
    handles_->device = INVALID_HANDLE_VALUE;
}

void SerialPort::discardPending()
{
    ::PurgeComm(handles_->device, PURGE_TXABORT | PURGE_TXCLEAR);
    ::PurgeComm(handles_->device, PURGE_RXABORT | PURGE_RXCLEAR);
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
        const DWORD left = millisecondsUntil(deadline);
        if (left == 0)
            return Result::TimedOut;
        // The driver ends the read when every character is in or the time is up, whichever is first.
        COMMTIMEOUTS timeouts = handles_->timeouts;
        timeouts.ReadIntervalTimeout = 0;
        timeouts.ReadTotalTimeoutMultiplier = 0;
        timeouts.ReadTotalTimeoutConstant = left;
        if (!::SetCommTimeouts(handles_->device, &timeouts))
            return resultOfError(::GetLastError());

        OVERLAPPED operation = freshOperation(*handles_);
        const BOOL started =
            ::ReadFile(handles_->device, buffer + received, static_cast<DWORD>(count - received), nullptr, &operation);
        DWORD got = 0;
        const Result result = complete(*handles_, started, operation, got, deadline + kDriverTimeoutGrace);
        received += got;
        if (result != Result::Done && result != Result::TimedOut)
            return result;
    }
    return Result::Done;
}

}  // namespace glyphfeed
