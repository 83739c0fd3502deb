/*
 * Runs one font upload over a FontLink. start() checks that the settings fit the link's 16-bit
 * arguments, opens the link and checks that the font file opens. Each sendNextBlock() then sends
 * one block until blockTotal_ blocks are done, and after that the closing command. running_ gates
 * the steps, and each result that ends a running upload passes through finish() and stop(), which
 * close the link. openFailure_ keeps why the last start could not open the port.
 */
#include "upload_sequence.h"

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <limits>

namespace {

template <typename Narrow>
bool fits(int value)
{
    // Compares in int, so fits<std::int16_t>(65600) is false while 64 passes.
    return value >= std::numeric_limits<Narrow>::min() && value <= std::numeric_limits<Narrow>::max();
}

// The link takes 16-bit arguments: a hand-edited value beyond them must be refused, not wrapped
// into one that passes (65600 would become card type 64).
bool fitsLinkArguments(const LinkSettings& s)
{
    return fits<std::int16_t>(s.cardType) && fits<std::int16_t>(s.commPort) && fits<std::uint16_t>(s.baudRate) &&
           fits<std::int16_t>(s.cardNumber);
}

}  // namespace

UploadSequence::UploadSequence(FontLink::DeviceResolver resolver, std::string fontPath)
    : link_(std::move(resolver)), fontPath_(std::move(fontPath))
{
}

UploadSequence::StartResult UploadSequence::start(const LinkSettings& settings)
{
    if (running_)
        return StartResult::AlreadyRunning;
    // Cleared so that after a successful start, openFailure() no longer reports an earlier
    // failure.
    openFailure_ = {};
    // A value out of range skips open() entirely and is reported as PortRefused.
    const bool opened =
        fitsLinkArguments(settings) &&
        link_.open(static_cast<std::int16_t>(settings.cardType), static_cast<std::int16_t>(settings.commPort),
                   static_cast<std::uint16_t>(settings.baudRate), kUploadReadTimeoutMs,
                   static_cast<std::int16_t>(settings.cardNumber), kUploadWidth, kUploadHeight, kUploadColourMode);
    if (!opened) {
        openFailure_ = link_.lastOpenFailure();
        return StartResult::PortRefused;
    }
    // The file is only checked for opening here. The link is closed on failure so that a missing
    // font leaves no port open.
    if (!std::ifstream(fontPath_, std::ios::binary).is_open()) {
        link_.close();
        return StartResult::FontMissing;
    }
    blockIndex_ = 0;
    // The number of blocks comes from the link, not from the file's size.
    blockTotal_ = link_.fontBlockCount();
    running_ = true;
    return StartResult::Started;
}

UploadSequence::StepResult UploadSequence::sendNextBlock()
{
    // A step outside a running upload fails without touching the link.
    if (!running_)
        return StepResult::Failed;
    if (!link_.sendFontBlock(blockIndex_, fontPath_))
        return finish(StepResult::Failed);
    ++blockIndex_;
    if (blockIndex_ < blockTotal_)
        return StepResult::Progress;
    // The card ends the upload only on the closing command: without its acknowledgement the upload failed.
    return finish(link_.sendFinalize() ? StepResult::Succeeded : StepResult::Failed);
}

void UploadSequence::stop()
{
    link_.close();
    running_ = false;
}

std::string UploadSequence::progressText() const
{
    char text[32];
    // Guards against a zero total and computes in unsigned: 5 blocks of 20 give 25.
    const unsigned percent = blockTotal_ > 0 ? static_cast<unsigned>(blockIndex_) * 100u / blockTotal_ : 0u;
    std::snprintf(text, sizeof text, "%3d,%2u%%", blockIndex_, percent);
    return text;
}

UploadSequence::StepResult UploadSequence::finish(StepResult result)
{
    stop();
    return result;
}
