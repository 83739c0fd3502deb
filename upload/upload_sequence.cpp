/*
 * Drives one font upload over a FontLink. start() opens the link and keeps its own copy of the
 * image. Each sendNextBlock() sends one block, and after the last block it sends the closing
 * command. finish() closes everything on any ending result. running_ marks the span from a
 * successful start to stop.
 */
#include "upload_sequence.h"

#include <cstdio>

namespace glyphfeed {

Status<LinkOpenFailure> UploadSequence::start(LinkParameters parameters, const FontLibraryImage& image)
{
    if (running_)
        return LinkOpenFailure::alreadyOpen();
    // Cleared before opening, so an interrupt left from an earlier upload does not end this one at
    // once.
    link_.resetInterrupt();
    parameters.readTimeoutMs = readTimeoutMs_;
    if (auto opened = link_.open(parameters); !opened)
        return opened;
    image_ = image;
    blockIndex_ = 0;
    blockTotal_ = link_.fontBlockCount();
    running_ = true;
    return Done{};
}

UploadSequence::StepResult UploadSequence::sendNextBlock()
{
    // When not running, this reports NotOpen without touching the link, and it does not call
    // finish.
    if (!running_)
        return StepFailure{StepFailure::What::Block, blockIndex_, blockTotal_, {ExchangeFailure::What::NotOpen, 0, {}}};
    const ExchangeResult block = link_.sendFontBlock(blockIndex_, image_->block(blockIndex_));
    if (!block)
        return finish(StepFailure{StepFailure::What::Block, blockIndex_, blockTotal_, block.failure()});
    ++blockIndex_;
    if (blockIndex_ < blockTotal_)
        return Step::Progress;
    // The card ends the upload only on the closing command: without its acknowledgement the upload failed.
    const ExchangeResult closing = link_.sendFinalize();
    if (!closing)
        return finish(StepFailure{StepFailure::What::ClosingCommand, blockIndex_, blockTotal_, closing.failure()});
    return finish(Step::Succeeded);
}

void UploadSequence::stop()
{
    link_.close();
    image_.reset();
    running_ = false;
}

std::string progressText(int blocksSent, int blockTotal)
{
    char text[32];
    // The percent is an integer and truncated: 18 of 511 gives 1800/511 = 3, shown as " 18, 3%". A
    // total of zero shows 0%.
    const unsigned percent =
        blockTotal > 0 ? static_cast<unsigned>(blocksSent) * 100u / static_cast<unsigned>(blockTotal) : 0u;
    std::snprintf(text, sizeof text, "%3d,%2u%%", blocksSent, percent);
    return text;
}

UploadSequence::StepResult UploadSequence::finish(StepResult result)
{
    stop();
    return result;
}

}  // namespace glyphfeed
