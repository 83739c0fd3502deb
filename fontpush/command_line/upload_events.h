#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>

#include "stop_request.h"
#include "upload_sequence.h"

namespace glyphfeed {

// What a line's worker reports: a block acknowledged, or how its card ended.
struct UploadEvent {
    std::size_t line = 0;
    int blocksSent = 0;
    std::optional<Status<StepFailure>> ended;
};

// The workers' reports, handed to the thread that waits for them and for a stop.
class UploadEvents {
public:
    UploadEvents();
    ~UploadEvents();
    UploadEvents(const UploadEvents&) = delete;
    UploadEvents& operator=(const UploadEvents&) = delete;

    // From any thread.
    void push(const UploadEvent& event);
    // Waits until a report arrives, `stop` asks, or `timeout` passes; true when `stop` asks.
    bool wait(const StopRequest& stop, std::chrono::milliseconds timeout);
    // The reports so far, oldest first.
    std::deque<UploadEvent> take();

private:
    std::mutex mutex_;
    std::deque<UploadEvent> queue_;
    // Readable (a descriptor, POSIX) or set (an event's HANDLE, Windows) while reports wait.
    StopRequest::Waitable waitable_ = -1;
};

}  // namespace glyphfeed
