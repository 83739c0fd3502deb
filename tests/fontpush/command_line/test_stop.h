#pragma once

#include <cstdint>
#include <sys/eventfd.h>
#include <unistd.h>

#include "stop_request.h"

namespace glyphfeed {

// A stop the test asks for, as a SIGINT would.
class TestStop : public StopRequest {
public:
    TestStop() : fd_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~TestStop() override { ::close(fd_); }
    TestStop(const TestStop&) = delete;
    TestStop& operator=(const TestStop&) = delete;

    // From any thread.
    void trigger()
    {
        const std::uint64_t one = 1;
        (void)!::write(fd_, &one, sizeof one);
    }

    Waitable waitable() const override { return fd_; }
    Cause take() override { return {130, "SIGINT"}; }

private:
    int fd_;
};

}  // namespace glyphfeed
