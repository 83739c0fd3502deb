#include "stop_request.h"

#include "console_signals_win.h"
#include "system_error.h"

#include <atomic>

namespace glyphfeed {

namespace {

// What the handler, which the system calls on a thread of its own, shares with the SignalStop.
// Made once and kept for the process, so that a handler still running never outlives it.
struct ConsoleSignals {
    HANDLE stopped = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);   // set by the first signal
    HANDLE released = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);  // set once the SignalStop has gone
    std::atomic<long> signal{-1};
    std::atomic<bool> taken{false};  // a SignalStop takes the signals
};

ConsoleSignals& consoleSignals()
{
    static ConsoleSignals signals;
    return signals;
}

// How long the handler of a closing console holds the process, within the five seconds Windows
// gives it, for the upload to stop and release its ports.
constexpr DWORD kReleaseWaitMs = 4000;

bool endsTheProcess(DWORD signal)
{
    return signal == CTRL_CLOSE_EVENT || signal == CTRL_LOGOFF_EVENT || signal == CTRL_SHUTDOWN_EVENT;
}

}  // namespace

BOOL WINAPI onConsoleSignal(DWORD signal)
{
    ConsoleSignals& signals = consoleSignals();
    // Untaken, the signal goes on to the system's own handler, which ends the process.
    if (!signals.taken)
        return FALSE;
    long none = -1;
    signals.signal.compare_exchange_strong(none, static_cast<long>(signal));
    ::SetEvent(signals.stopped);
    if (endsTheProcess(signal))
        ::WaitForSingleObject(signals.released, kReleaseWaitMs);
    return TRUE;
}

SignalStop::SignalStop()
{
    ConsoleSignals& signals = consoleSignals();
    if (!signals.stopped || !signals.released) {
        failure_ = "无法接管 Ctrl+C: CreateEvent: " + systemErrorText(static_cast<int>(::GetLastError()));
        return;
    }
    ::ResetEvent(signals.stopped);
    ::ResetEvent(signals.released);
    signals.signal = -1;
    signals.taken = true;
    if (!::SetConsoleCtrlHandler(onConsoleSignal, TRUE)) {
        failure_ = "无法接管 Ctrl+C: SetConsoleCtrlHandler: " + systemErrorText(static_cast<int>(::GetLastError()));
        signals.taken = false;
        return;
    }
    waitable_ = reinterpret_cast<Waitable>(signals.stopped);
}

SignalStop::~SignalStop()
{
    if (!ready())
        return;
    ConsoleSignals& signals = consoleSignals();
    ::SetConsoleCtrlHandler(onConsoleSignal, FALSE);
    signals.taken = false;
    ::SetEvent(signals.released);
}

StopRequest::Cause SignalStop::take()
{
    switch (consoleSignals().signal.load()) {
    case CTRL_C_EVENT:
        return {130, "Ctrl+C"};
    case CTRL_BREAK_EVENT:
        return {130, "Ctrl+Break"};
    case CTRL_LOGOFF_EVENT:
        return {129, "注销的请求"};
    case CTRL_SHUTDOWN_EVENT:
        return {129, "关机的请求"};
    default:
        return {129, "关闭控制台的请求"};
    }
}

}  // namespace glyphfeed
