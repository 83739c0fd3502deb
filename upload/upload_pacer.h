#pragma once

#include <chrono>

namespace glyphfeed {

// When the next block may go: at least a period after the start of the one before, however late that
// one started. A block whose exchange took longer than the period is followed at once; a block that
// started late never lets the next one catch up.
class UploadPacer {
public:
    using Clock = std::chrono::steady_clock;

    UploadPacer(Clock::time_point start, Clock::duration period) : due_(start + period), period_(period) {}

    Clock::time_point due() const { return due_; }
    // The block due now starts at `activation`.
    void started(Clock::time_point activation) { due_ = activation + period_; }

private:
    Clock::time_point due_;
    Clock::duration period_;
};

}  // namespace glyphfeed
