#pragma once

#include <chrono>

namespace glyphfeed {

// When the next block may go: one per period at most, counted like a repeating precise timer. A
// block whose exchange took longer than the period is followed at once, with no burst to catch up.
class UploadPacer {
public:
    using Clock = std::chrono::steady_clock;

    UploadPacer(Clock::time_point start, Clock::duration period) : due_(start + period), period_(period) {}

    Clock::time_point due() const { return due_; }
    // The block due now starts at `activation`; the one after it is due a period later at the latest.
    void started(Clock::time_point activation)
    {
        due_ += period_;
        if (due_ < activation)
            due_ = activation + period_;
    }

private:
    Clock::time_point due_;
    Clock::duration period_;
};

}  // namespace glyphfeed
