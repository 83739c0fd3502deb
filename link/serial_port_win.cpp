#include "serial_port.h"

#include <windows.h>

#include "file_kind_win.h"
#include "port_deadline.h"
#include "utf16_text.h"

#include <algorithm>
#include <optional>

namespace glyphfeed {

struct SerialPort::Handles {
    HANDLE device = INVALID_HANDLE_VALUE;
    HANDLE wake = nullptr;       // a manual-reset event, set while the port is stopped
    HANDLE completion = nullptr; // a manual-reset event for the device's overlapped operations
    COMMTIMEOUTS timeouts{};     // the write timeouts as the port had them; reads set their own
    // The line and its timeouts as open() found them, for close() to give back.
    std::optional<DCB> foundSettings;
    std::optional<COMMTIMEOUTS> foundTimeouts;
    // The write begun last, and the error that ended it at once (0 when it started).
    OVERLAPPED writing{};
    DWORD writeError = 0;
};

namespace {

using Clock = SerialPort::Clock;
using What = PortFailure::What;

// Allowance beyond a deadline for the driver's own read timeout to end a read first, so that the
// characters it did receive are kept.
constexpr auto kDriverTimeoutGrace = std::chrono::milliseconds(50);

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

PortFailure failureOf(DWORD error)
{
    if (error == ERROR_TIMEOUT)
        return PortFailure::of(What::TimedOut);
    return isLostError(error) ? PortFailure::of(What::Lost) : PortFailure::system(static_cast<int>(error));
}

// A file or a pipe is no serial port. Every other kind goes on to the port's own calls, which fail
// on a device that is no port.
bool isNoDevice(FileKind kind)
{
    return kind == FileKind::Regular || kind == FileKind::Fifo;
}

// Waits for an overlapped operation on the device until the deadline or a stop, cancelling it when
// either comes first. `transferred` tells how many bytes it moved either way.
PortStatus finish(const SerialPort::Handles& handles, OVERLAPPED& operation, DWORD& transferred,
                  Clock::time_point deadline)
{
    const HANDLE events[2] = {operation.hEvent, handles.wake};
    std::optional<PortFailure> outcome;
    for (;;) {
        const DWORD woken =
            ::WaitForMultipleObjects(2, events, FALSE, static_cast<DWORD>(millisecondsUntil(deadline)));
        if (woken == WAIT_OBJECT_0)
            break;
        if (woken == WAIT_TIMEOUT && Clock::now() < deadline)
            continue;
        outcome = woken == WAIT_OBJECT_0 + 1 ? PortFailure::of(What::Interrupted)
                  : woken == WAIT_TIMEOUT    ? PortFailure::of(What::TimedOut)
                                             : PortFailure::system(static_cast<int>(::GetLastError()));
        ::CancelIoEx(handles.device, &operation);
        break;
    }
    // Even a cancelled operation must end before its buffer and OVERLAPPED go; cancelling is prompt.
    transferred = 0;
    const bool ended = ::GetOverlappedResult(handles.device, &operation, &transferred, TRUE);
    if (outcome)
        return *outcome;
    // The driver's own total timeout ended a read: what arrived is in `transferred`.
    return ended ? PortStatus(Done{}) : failureOf(::GetLastError());
}

// Waits for a read or write begun with `startError` (0 or ERROR_IO_PENDING when it started) as
// finish() does.
PortStatus complete(const SerialPort::Handles& handles, DWORD startError, OVERLAPPED& operation, DWORD& transferred,
                    Clock::time_point deadline)
{
    if (startError != 0 && startError != ERROR_IO_PENDING) {
        transferred = 0;
        return failureOf(startError);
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

} // namespace

SerialPort::SerialPort()
    : handles_(std::make_unique<Handles>())
{
    handles_->wake = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    handles_->completion = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
}

SerialPort::~SerialPort()
{
    close();
    ::CloseHandle(handles_->completion);
    ::CloseHandle(handles_->wake);
}

void SerialPort::wakeWaits()
{
    ::SetEvent(handles_->wake);
}

void SerialPort::calmWaits()
{
    ::ResetEvent(handles_->wake);
}

PortStatus SerialPort::open(const std::string& device)
{
    close();
    // No sharing: a COM port has one opener at a time.
    const HANDLE handle = ::CreateFileW(wideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const int error = static_cast<int>(::GetLastError());
        // A folder opens only with backup semantics: refused as access denied, it is told by its kind.
        if (const auto kind = fileKindAt(device, Links::Followed); kind && *kind == FileKind::Directory)
            return PortFailure::notATerminal(FileKind::Directory);
        return PortFailure::system(error);
    }
    if (const FileKind kind = fileKindOf(handle); isNoDevice(kind)) {
        ::CloseHandle(handle);
        return PortFailure::notATerminal(kind);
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

PortStatus SerialPort::setQueueSizes(std::size_t input, std::size_t output)
{
    if (!::SetupComm(handles_->device, static_cast<DWORD>(input), static_cast<DWORD>(output)))
        return PortFailure::system(static_cast<int>(::GetLastError()));
    return Done{};
}

PortStatus SerialPort::configure(std::uint32_t baudRate)
{
    DCB settings{};
    settings.DCBlength = sizeof settings;
    if (!::GetCommState(handles_->device, &settings))
        return PortFailure::system(static_cast<int>(::GetLastError()));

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
        return PortFailure::system(static_cast<int>(::GetLastError()));
    baudRate_ = baudRate;
    return Done{};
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

void SerialPort::startWrite(std::string_view data)
{
    handles_->writing = freshOperation(*handles_);
    const BOOL started = ::WriteFile(handles_->device, data.data(), static_cast<DWORD>(data.size()), nullptr,
                                     &handles_->writing);
    handles_->writeError = started ? 0 : ::GetLastError();
}

Result<std::size_t, PortFailure> SerialPort::finishWrite(Clock::time_point deadline)
{
    DWORD written = 0;
    const PortStatus result = complete(*handles_, handles_->writeError, handles_->writing, written, deadline);
    // A write timeout the port already had may end a write early; the rest goes in the next one.
    if (result || (result.failure().what == What::TimedOut && Clock::now() < deadline))
        return std::size_t{written};
    return result.failure();
}

Result<std::size_t, PortFailure> SerialPort::readSome(char* buffer, std::size_t count, Clock::time_point deadline)
{
    const int left = millisecondsUntil(deadline);
    if (left == 0)
        return PortFailure::of(What::TimedOut);
    // The driver ends the read when every character is in or the time is up, whichever is first.
    COMMTIMEOUTS timeouts = handles_->timeouts;
    timeouts.ReadIntervalTimeout = 0;
    timeouts.ReadTotalTimeoutMultiplier = 0;
    timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(left);
    if (!::SetCommTimeouts(handles_->device, &timeouts))
        return failureOf(::GetLastError());

    OVERLAPPED operation = freshOperation(*handles_);
    const BOOL started = ::ReadFile(handles_->device, buffer, static_cast<DWORD>(count), nullptr, &operation);
    DWORD got = 0;
    const PortStatus result =
        complete(*handles_, started ? 0 : ::GetLastError(), operation, got, deadline + kDriverTimeoutGrace);
    // The driver's timeout keeps what did arrive; the next read finds the deadline passed.
    if (result || result.failure().what == What::TimedOut)
        return std::size_t{got};
    return result.failure();
}

Result<std::size_t, PortFailure> SerialPort::queuedOutput()
{
    DWORD errors = 0;
    COMSTAT status{};
    if (!::ClearCommError(handles_->device, &errors, &status))
        return failureOf(::GetLastError());
    return std::size_t{status.cbOutQue};
}

PortStatus SerialPort::pause(Clock::time_point until)
{
    if (::WaitForSingleObject(handles_->wake, static_cast<DWORD>(millisecondsUntil(until))) == WAIT_OBJECT_0)
        return PortFailure::of(What::Interrupted);
    return Done{};
}

}  // namespace glyphfeed
