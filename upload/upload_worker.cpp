/*
 * Runs an UploadSequence on a thread of its own, at a fixed pace. run() may first start the
 * sequence, then loops: it waits for the pacer's due time, sends one block and reports progress,
 * until success, failure or cancel. cancel() sets cancelled_ under the mutex, interrupts the
 * exchange and wakes the wait. The destructor cancels and joins.
 */
#include "upload_worker.h"

#include "upload_pacer.h"

namespace glyphfeed {

UploadWorker::UploadWorker(UploadSequence& sequence, std::chrono::milliseconds period, Progress progress,
                           Finished finished)
    : UploadWorker(sequence, period, Start{}, std::move(progress), std::move(finished))
{
}

UploadWorker::UploadWorker(UploadSequence& sequence, std::chrono::milliseconds period, Start start,
                           Progress progress, Finished finished)
    : sequence_(sequence), period_(period), start_(std::move(start)), progress_(std::move(progress)),
      finished_(std::move(finished))
{
    // Started last in the constructor, once every member the thread reads is set.
    thread_ = std::thread(&UploadWorker::run, this);
}

UploadWorker::~UploadWorker()
{
    cancel();
    thread_.join();
}

void UploadWorker::cancel()
{
    {
        // Set under the mutex, so a wait that sits between checking the flag and sleeping cannot
        // miss the notify.
        const std::lock_guard lock(mutex_);
        cancelled_ = true;
    }
    sequence_.interrupt();
    wake_.notify_all();
}

bool UploadWorker::waitUntil(std::chrono::steady_clock::time_point due)
{
    std::unique_lock lock(mutex_);
    // wait_until with a predicate returns the flag's value, so a cancel gives false here and a
    // plain timeout gives true.
    return !wake_.wait_until(lock, due, [this] { return cancelled_.load(); });
}

void UploadWorker::run()
{
    // A cancel that came while the sequence started finds nothing to interrupt yet.
    if (start_ && (!start_() || cancelled_))
        return;
    UploadPacer pacer(UploadPacer::Clock::now(), period_);
    for (;;) {
        if (!waitUntil(pacer.due()))
            return;
        pacer.started(UploadPacer::Clock::now());
        const UploadSequence::StepResult result = sequence_.sendNextBlock();
        // Checked before the result, so a failure caused by the interrupt is never passed to
        // finished_.
        if (cancelled_)
            return;
        if (!result) {
            finished_(result.failure());
            return;
        }
        if (*result == UploadSequence::Step::Succeeded) {
            finished_(Done{});
            return;
        }
        progress_(sequence_.blockIndex());
    }
}

}  // namespace glyphfeed
