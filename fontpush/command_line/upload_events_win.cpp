#include "upload_events.h"

#include <windows.h>

#include <utility>

namespace glyphfeed {

namespace {

HANDLE handleOf(StopRequest::Waitable waitable)
{
    return reinterpret_cast<HANDLE>(waitable);
}

bool isSet(HANDLE event)
{
    return ::WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

}  // namespace

// A manual-reset event, set by every report and reset when the reports are taken.
UploadEvents::UploadEvents()
    : waitable_(reinterpret_cast<StopRequest::Waitable>(::CreateEventW(nullptr, TRUE, FALSE, nullptr)))
{
}

UploadEvents::~UploadEvents()
{
    if (waitable_)
        ::CloseHandle(handleOf(waitable_));
}

void UploadEvents::push(const UploadEvent& event)
{
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(event);
    }
    ::SetEvent(handleOf(waitable_));
}

bool UploadEvents::wait(const StopRequest& stop, std::chrono::milliseconds timeout)
{
    const HANDLE stopped = handleOf(stop.waitable());
    const HANDLE watched[2] = {handleOf(waitable_), stopped};
    const DWORD woken = ::WaitForMultipleObjects(2, watched, FALSE, static_cast<DWORD>(timeout.count()));
    // Should waiting itself fail, stopping is better than spinning.
    if (woken == WAIT_FAILED)
        return true;
    // Reports and a stop together wake for the reports, the first handle: the stop counts all the same.
    return isSet(stopped);
}

std::deque<UploadEvent> UploadEvents::take()
{
    // Reset before taking: a report pushed in between sets it again and waits for the next take.
    ::ResetEvent(handleOf(waitable_));
    const std::lock_guard lock(mutex_);
    return std::exchange(queue_, {});
}

}  // namespace glyphfeed
