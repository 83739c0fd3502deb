#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "upload_sequence.h"

namespace glyphfeed {

// Sends the blocks of a started UploadSequence on a thread of its own, so that whoever started it
// (a window, a terminal's progress line) never waits on the line. The callbacks run on that thread.
class UploadWorker {
public:
    using Progress = std::function<void(int blocksSent)>;
    // Done after the closing command was acknowledged, or why the upload failed.
    using Finished = std::function<void(const Status<StepFailure>& result)>;
    // Starts the sequence on the worker's thread, before the first block, so that reading the
    // library and opening the port keep nobody waiting either. False: nothing is sent, the worker
    // ends and `finished` is not called (the start told its own result).
    using Start = std::function<bool()>;

    // `sequence` must have been started and must outlive the worker; it is the worker's alone until
    // the worker is destroyed.
    UploadWorker(UploadSequence& sequence, std::chrono::milliseconds period, Progress progress, Finished finished);
    // The same for a sequence that `start` starts.
    UploadWorker(UploadSequence& sequence, std::chrono::milliseconds period, Start start, Progress progress,
                 Finished finished);
    // Cancels a running upload and waits for the thread, which ends at once.
    ~UploadWorker();
    UploadWorker(const UploadWorker&) = delete;
    UploadWorker& operator=(const UploadWorker&) = delete;

    // From any thread: the wait for the next tick or for the card's answer ends now, nothing more is
    // sent (no closing command either), and `finished` is not called.
    void cancel();

private:
    void run();
    // False when cancelled while waiting.
    bool waitUntil(std::chrono::steady_clock::time_point due);

    UploadSequence& sequence_;
    std::chrono::milliseconds period_;
    Start start_;
    Progress progress_;
    Finished finished_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::atomic<bool> cancelled_{false};
    std::thread thread_;
};

}  // namespace glyphfeed
