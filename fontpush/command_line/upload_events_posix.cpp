/*
 * Queues worker reports under a mutex and signals them through an eventfd counter. The waiting
 * thread can then poll the reports and the stop request's descriptor together. push adds to the
 * queue and then writes; take drains the counter and then the queue.
 */
#include "upload_events.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <utility>

namespace glyphfeed {

namespace {

int descriptor(StopRequest::Waitable waitable)
{
    return static_cast<int>(waitable);
}

}  // namespace

// Non-blocking, so take's read returns at once when the counter is already zero.
UploadEvents::UploadEvents() : waitable_(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

UploadEvents::~UploadEvents()
{
    if (waitable_ >= 0)
        ::close(descriptor(waitable_));
}

void UploadEvents::push(const UploadEvent& event)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(event);
    }
    // Each push adds 1 to the counter; only its being nonzero matters.
    const std::uint64_t one = 1;
    while (::write(descriptor(waitable_), &one, sizeof one) < 0 && errno == EINTR) {
    }
}

bool UploadEvents::wait(const StopRequest& stop, std::chrono::milliseconds timeout)
{
    pollfd watched[2] = {{descriptor(waitable_), POLLIN, 0}, {descriptor(stop.waitable()), POLLIN, 0}};
    const int ready = ::poll(watched, 2, static_cast<int>(timeout.count()));
    // Should waiting itself fail, stopping is better than spinning.
    if (ready < 0)
        return errno != EINTR;
    // Only the stop decides the result; waiting reports are picked up by the caller's take either
    // way.
    return (watched[1].revents & POLLIN) != 0;
}

std::deque<UploadEvent> UploadEvents::take()
{
    std::uint64_t count = 0;
    // The counter is drained before the queue is taken: a push after this read writes again, so
    // its report is signalled for the next wait.
    while (::read(descriptor(waitable_), &count, sizeof count) < 0 && errno == EINTR) {
    }
    const std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

}  // namespace glyphfeed
