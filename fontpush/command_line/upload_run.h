#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "font_library_image.h"
#include "stop_request.h"
#include "upload_events.h"
#include "upload_plan.h"
#include "upload_progress.h"
#include "upload_report.h"
#include "upload_sequence.h"
#include "upload_worker.h"

namespace glyphfeed {

// A command-line upload: every line of the plan at once, each on a worker thread of its own, each
// line's cards one after another. The calling thread only waits, keeps the progress, and stops.
class UploadRun {
public:
    // `period` is the least time between two blocks on a line (kUploadBlockPeriod), `readTimeoutMs`
    // how long a card has to answer (kUploadReadTimeoutMs); tests shorten both.
    UploadRun(const UploadPlan& plan, const FontLibraryImage& image, std::chrono::milliseconds period,
              ProgressView& view, int readTimeoutMs = kUploadReadTimeoutMs);
    ~UploadRun();
    UploadRun(const UploadRun&) = delete;
    UploadRun& operator=(const UploadRun&) = delete;

    // Sends until every card of every line has ended, or until `stop` turns readable: then every
    // upload ends at once, each port is released, and no closing command is sent.
    void run(StopRequest& stop);

    // Each line's cards in the plan's order.
    const std::vector<std::vector<CardOutcome>>& outcomes() const { return outcomes_; }
    // The ports that could not be opened, with the reason.
    struct PortFailure {
        std::size_t line = 0;
        LinkOpenFailure failure;
    };
    const std::vector<PortFailure>& portFailures() const { return portFailures_; }
    // What stopped the run, when something did.
    const std::optional<StopRequest::Cause>& stopCause() const { return stopCause_; }
    // 0, 1 or 3 from the outcomes (see exitStatusOf), or the stop's status.
    int exitStatus() const;

private:
    struct Line {
        std::unique_ptr<UploadSequence> sequence;
        std::unique_ptr<UploadWorker> worker;
        std::size_t nextCard = 0;  // the card being sent, or the next to send
        bool sending = false;      // a worker sends card nextCard
    };

    bool anyRunning() const;
    void startNextCard(std::size_t index);
    void handle(const std::deque<UploadEvent>& events, bool goOn);
    void cardEnded(std::size_t index, const Status<StepFailure>& result, bool goOn);
    void stopAll();

    const UploadPlan& plan_;
    const FontLibraryImage& image_;
    const std::chrono::milliseconds period_;
    ProgressView& view_;
    UploadEvents events_;
    std::vector<Line> lines_;
    std::vector<LineProgress> progress_;
    std::vector<std::vector<CardOutcome>> outcomes_;
    std::vector<PortFailure> portFailures_;
    std::optional<StopRequest::Cause> stopCause_;
};

}  // namespace glyphfeed
