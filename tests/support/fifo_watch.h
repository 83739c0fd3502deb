#pragma once

#include <atomic>
#include <string>
#include <thread>

namespace glyphfeed {

// A FIFO made where a file is expected, watched for a reader that waits on it. Opening a FIFO to read
// waits until something opens it to write: the watch does that whenever a reader waits, so the reader
// goes on (it reads the end of the file) and a test that should have found no wait still ends.
class FifoWatch {
public:
    // Makes the FIFO at `path`, with its folders; the test fails when it cannot.
    explicit FifoWatch(std::string path);
    ~FifoWatch();
    FifoWatch(const FifoWatch&) = delete;
    FifoWatch& operator=(const FifoWatch&) = delete;

    bool made() const { return made_; }
    // Whether anything waited to read the FIFO so far.
    bool sawReader() const { return sawReader_; }

private:
    void watch();

    const std::string path_;
    bool made_ = false;
    std::atomic<bool> sawReader_{false};
    std::atomic<bool> stopping_{false};
    std::thread watcher_;
};

}  // namespace glyphfeed
