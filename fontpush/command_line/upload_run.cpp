/*
 * Runs an upload plan with one UploadSequence and at most one UploadWorker per line, each line
 * sending the plan's cards in order. Workers report through UploadEvents. run() waits on those
 * reports and on the stop request, folds them into progress_ and outcomes_, and starts each line's
 * next card. On a stop it cancels all workers and records the remaining cards as stopped or not
 * sent. progress_ is shared with the ProgressView, which is told of each change.
 */
#include "upload_run.h"

#include "upload_messages.h"

namespace glyphfeed {

namespace {

using Clock = LineProgress::Clock;

// The waiting thread wakes at least this often, so the time left keeps moving.
constexpr std::chrono::milliseconds kWakeInterval{100};

}  // namespace

UploadRun::UploadRun(const UploadPlan& plan, const FontLibraryImage& image, std::chrono::milliseconds period,
                     ProgressView& view, int readTimeoutMs)
    : plan_(plan), image_(image), period_(period), view_(view), lines_(plan.lines.size()),
      progress_(plan.lines.size()), outcomes_(plan.lines.size())
{
    // Every line gets its own sequence, the plan's full card list and kFontBlockCount blocks per
    // card.
    for (std::size_t i = 0; i < plan.lines.size(); ++i) {
        lines_[i].sequence = std::make_unique<UploadSequence>(readTimeoutMs);
        progress_[i].label = lineLabel(plan.lines[i]);
        progress_[i].shortName = lineShortName(plan.lines[i]);
        progress_[i].cardCount = static_cast<int>(plan.cardNumbers.size());
        progress_[i].blockTotal = kFontBlockCount;
    }
}

UploadRun::~UploadRun()
{
    // Workers first: they use the sequences.
    for (Line& line : lines_)
        line.worker.reset();
}

void UploadRun::run(StopRequest& stop)
{
    // One start time for every line, so each line's pace is measured from the same moment.
    const auto started = Clock::now();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        progress_[i].started = started;
        startNextCard(i);
    }
    // Ends when no line has a worker: each line has run out of cards, failed to open its port, or
    // been stopped.
    while (anyRunning()) {
        const bool stopping = events_.wait(stop, kWakeInterval);
        // Reports are handled before a stop is acted on. With a stop pending, goOn is false, so a
        // card that just ended does not start the next one.
        handle(events_.take(), !stopping);
        if (stopping) {
            // The stop's cause supplies the exit status and overrides the outcomes.
            stopCause_ = stop.take();
            stopAll();
            break;
        }
        // The refresh happens only while running; finish draws the final state once, after the
        // loop.
        view_.refresh(progress_, Clock::now());
    }
    view_.finish(progress_, Clock::now());
}

int UploadRun::exitStatus() const
{
    return stopCause_ ? stopCause_->exitStatus : exitStatusOf(outcomes_);
}

bool UploadRun::anyRunning() const
{
    for (const Line& line : lines_) {
        if (line.worker)
            return true;
    }
    return false;
}

void UploadRun::startNextCard(std::size_t index)
{
    Line& line = lines_[index];
    LineProgress& progress = progress_[index];
    // Past the last card the line is done with no worker, so anyRunning no longer counts it.
    if (line.nextCard >= plan_.cardNumbers.size()) {
        progress.ended = true;
        view_.changed(progress_, index, Clock::now());
        return;
    }
    const int cardNumber = plan_.cardNumbers[line.nextCard];
    progress.cardNumber = cardNumber;
    progress.cardPosition = static_cast<int>(line.nextCard);
    progress.blocksSent = 0;
    const auto started = line.sequence->start(plan_.parametersFor(index, cardNumber), image_);
    if (!started) {
        // A port that cannot be opened keeps out every card after this one too.
        const LinkOpenFailure& failure = started.failure();
        portFailures_.push_back({index, failure});
        // This card and every one after it get PortRefused with the same reason.
        for (; line.nextCard < plan_.cardNumbers.size(); ++line.nextCard) {
            outcomes_[index].push_back({plan_.cardNumbers[line.nextCard], CardOutcome::Kind::PortRefused, 0,
                                        openFailureReason(failure)});
        }
        progress.ended = true;
        progress.endText = "串口打不开";
        view_.changed(progress_, index, Clock::now());
        return;
    }
    // The callbacks run on the worker's thread and only push events; every change to the state
    // happens on run()'s thread, in handle().
    line.worker = std::make_unique<UploadWorker>(
        *line.sequence, period_, [this, index](int sent) { events_.push({index, sent, std::nullopt}); },
        [this, index](const Status<StepFailure>& result) { events_.push({index, 0, result}); });
    // sending marks a card whose outcome is not yet recorded, so stopAll writes it down as
    // Stopped.
    line.sending = true;
    view_.changed(progress_, index, Clock::now());
}

void UploadRun::handle(const std::deque<UploadEvent>& events, bool goOn)
{
    for (const UploadEvent& event : events) {
        if (event.ended) {
            cardEnded(event.line, *event.ended, goOn);
            continue;
        }
        LineProgress& progress = progress_[event.line];
        // Reports carry the card's total so far, not an increment, so only the difference is
        // added: 40 before and 41 now adds 1.
        progress.lineBlocks += event.blocksSent - progress.blocksSent;
        progress.blocksSent = event.blocksSent;
        view_.changed(progress_, event.line, Clock::now());
    }
}

void UploadRun::cardEnded(std::size_t index, const Status<StepFailure>& result, bool goOn)
{
    Line& line = lines_[index];
    LineProgress& progress = progress_[index];
    // The worker's thread ends right after its last report.
    line.worker.reset();
    line.sending = false;
    const UploadSequence& sequence = *line.sequence;
    CardOutcome outcome;
    outcome.cardNumber = plan_.cardNumbers[line.nextCard];
    // The block count comes from the sequence, where this card stopped, whether it succeeded or
    // failed.
    outcome.blocksSent = sequence.blockIndex();
    if (result) {
        outcome.kind = CardOutcome::Kind::Succeeded;
    } else {
        outcome.kind = CardOutcome::Kind::Failed;
        outcome.reason = stepFailureReason(result.failure(), plan_.parametersFor(index, outcome.cardNumber));
    }
    outcomes_[index].push_back(std::move(outcome));
    // The final count may differ from the last report, and the difference goes into lineBlocks.
    progress.lineBlocks += sequence.blockIndex() - progress.blocksSent;
    progress.blocksSent = sequence.blockIndex();
    // nextCard moves past this card even when no next card starts, so stopAll does not record it
    // again.
    ++line.nextCard;
    if (goOn)
        startNextCard(index);
}

void UploadRun::stopAll()
{
    // Every worker is told to cancel before any of them is destroyed.
    for (Line& line : lines_) {
        if (line.worker)
            line.worker->cancel();
    }
    for (Line& line : lines_)
        line.worker.reset();
    // A card that ended just before the stop keeps its true outcome.
    handle(events_.take(), false);
    for (std::size_t index = 0; index < lines_.size(); ++index) {
        Line& line = lines_[index];
        // Lines already through their cards, refused ports included, keep the outcomes they have.
        if (line.nextCard >= plan_.cardNumbers.size())
            continue;
        line.sequence->stop();
        if (line.sending) {
            outcomes_[index].push_back({plan_.cardNumbers[line.nextCard], CardOutcome::Kind::Stopped,
                                        progress_[index].blocksSent, {}});
            line.sending = false;
            ++line.nextCard;
        }
        // Cards after the interrupted one are recorded as never sent, with 0 blocks.
        for (; line.nextCard < plan_.cardNumbers.size(); ++line.nextCard)
            outcomes_[index].push_back({plan_.cardNumbers[line.nextCard], CardOutcome::Kind::NotSent, 0, {}});
        progress_[index].ended = true;
        progress_[index].endText = "已中断";
    }
}

}  // namespace glyphfeed
