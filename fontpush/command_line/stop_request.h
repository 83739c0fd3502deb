#pragma once

#include <cstdint>
#include <string>

namespace glyphfeed {

// Asks a running upload to stop: something a wait can watch, and what it asked for.
class StopRequest {
public:
    struct Cause {
        int exitStatus = 0;  // 130 for SIGINT or Ctrl+C, 143 for SIGTERM, 129 for SIGHUP or a closed console
        std::string name;    // "SIGINT", "Ctrl+C"
    };
    // What a wait watches, as the system's number for it: a descriptor that turns readable (POSIX),
    // or an event's HANDLE that is set (Windows).
    using Waitable = std::intptr_t;

    virtual ~StopRequest() = default;
    virtual Waitable waitable() const = 0;
    // Once waitable() is readable or set: what stopped the upload.
    virtual Cause take() = 0;
};

// The user's request to stop, as the system signals it. From construction on, these no longer end
// the process but are waited for here:
// - POSIX: SIGINT, SIGTERM and SIGHUP (a descriptor of signalfd); SIGPIPE is ignored. Construct it
//   before any thread starts, so every thread keeps them blocked and only the descriptor receives
//   them.
// - Windows: the console's control signals (SetConsoleCtrlHandler): Ctrl+C and Ctrl+Break (status
//   130), the console closing, the user logging off and the system shutting down (status 129, as a
//   terminal hanging up on Linux). The system ends the process once the handler returns from one of
//   the last three, so the handler waits, a few seconds at most, until this object has gone: by
//   then the upload has stopped and released its ports. One at a time.
class SignalStop : public StopRequest {
public:
    SignalStop();
    ~SignalStop() override;
    SignalStop(const SignalStop&) = delete;
    SignalStop& operator=(const SignalStop&) = delete;

    // False when the signals could not be taken; the reason then tells which call failed and why.
    bool ready() const { return failure_.empty(); }
    const std::string& failure() const { return failure_; }

    Waitable waitable() const override { return waitable_; }
    Cause take() override;

private:
    Waitable waitable_ = -1;
    std::string failure_;
};

}  // namespace glyphfeed
