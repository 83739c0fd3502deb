#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "card_facts.h"
#include "font_library_image.h"
#include "font_link.h"
#include "result.h"

namespace glyphfeed {

// The least time from one block to the next, for the card's sake.
inline constexpr std::chrono::milliseconds kUploadBlockPeriod{100};

// The read timeout and display geometry that every upload opens the link with.
inline constexpr int kUploadReadTimeoutMs = 1000;
inline constexpr int kUploadWidth = 128;
inline constexpr int kUploadHeight = 32;
inline constexpr int kUploadColourMode = 0;

// Why an upload under way failed: a block (which) or the closing command, and how its exchange went.
struct StepFailure {
    enum class What { Block, ClosingCommand };
    What what = What::Block;
    int blockIndex = 0;  // the block that failed, from 0; with ClosingCommand, the blocks sent
    int blockTotal = 0;
    ExchangeFailure exchange;
};

// One font upload to one card, block by block, apart from the window and the terminal: whoever
// started it calls sendNextBlock() once a tick and shows what comes back.
class UploadSequence {
public:
    enum class Step { Progress, Succeeded };
    using StepResult = Result<Step, StepFailure>;

    // `readTimeoutMs`: how long the card has to answer beyond the reply's own time; the card's
    // kUploadReadTimeoutMs, shorter only where a test wants a silent card to fail sooner.
    explicit UploadSequence(int readTimeoutMs = kUploadReadTimeoutMs) : readTimeoutMs_(readTimeoutMs) {}

    // Opens the link with `parameters` (the plan's, with this sequence's read timeout) and sends
    // `image`, the library the caller has read and checked, so that several cards get the same copy.
    Status<LinkOpenFailure> start(LinkParameters parameters, const FontLibraryImage& image);
    // Sends the next block; after the last one the closing command, which must be acknowledged too.
    // Any result but Progress ends the upload with the link closed.
    StepResult sendNextBlock();
    // Ends a running upload without the closing command. Not while another thread sends a block.
    void stop();
    // From any thread: the exchange under way ends at once and nothing more is sent until the
    // next start().
    void interrupt() { link_.interrupt(); }

    bool isRunning() const { return running_; }
    int blockIndex() const { return blockIndex_; }
    int blockTotal() const { return blockTotal_; }

private:
    StepResult finish(StepResult result);

    FontLink link_;
    int readTimeoutMs_;
    std::optional<FontLibraryImage> image_;
    bool running_ = false;
    int blockIndex_ = 0;
    int blockTotal_ = 0;
};

// The progress shown after each acknowledged block: "%3d,%2d%%" of blocks sent and percent.
std::string progressText(int blocksSent, int blockTotal);

}  // namespace glyphfeed
