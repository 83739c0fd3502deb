#pragma once

#include <windows.h>

namespace glyphfeed {

// The handler that SignalStop gives SetConsoleCtrlHandler, as the system calls it on a thread of
// its own with CTRL_C_EVENT, CTRL_BREAK_EVENT, CTRL_CLOSE_EVENT, CTRL_LOGOFF_EVENT or
// CTRL_SHUTDOWN_EVENT. Declared for the tests: Wine delivers only CTRL_C_EVENT to a console's
// processes, so the tests hand it the others themselves.
BOOL WINAPI onConsoleSignal(DWORD signal);

}  // namespace glyphfeed
