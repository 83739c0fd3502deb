#include "upload_sequence.h"

#include <cstdio>

LinkParameters uploadParameters(const LinkSettings& settings, std::string device)
{
    LinkParameters parameters;
    parameters.cardType = settings.cardType;
    parameters.port = {settings.commPort, std::move(device)};
    parameters.baudRate = settings.baudRate;
    parameters.cardNumber = settings.cardNumber;
    parameters.readTimeoutMs = kUploadReadTimeoutMs;
    parameters.display = {kUploadWidth, kUploadHeight, kUploadColourMode};
    return parameters;
}

std::string describeStepFailure(const std::string& what, const FontLink::Exchange& exchange,
                                const LinkSettings& settings)
{
    using Outcome = FontLink::Exchange::Outcome;
    std::string text = what + " failed: " + describeExchange(exchange);
    switch (exchange.outcome) {
    case Outcome::NoAnswer:
    case Outcome::WrongAnswer: {
        const char* type = settings.cardType == static_cast<int>(CardKind::CardA) ? "A" : "B";
        return text + "; check that the card's number is " + std::to_string(settings.cardNumber) + ", its type " +
               type + ", its rate " + std::to_string(settings.baudRate) + " baud, and the cable";
    }
    case Outcome::PortLost:
        return text + "; check the cable and that the serial adapter is still plugged in";
    case Outcome::NotSent:
        return text + "; the line does not take data: check the cable and the port's hardware flow control";
    default:
        return text;
    }
}

UploadSequence::UploadSequence(DeviceResolver resolver, std::string fontPath)
    : resolver_(std::move(resolver)), fontPath_(std::move(fontPath))
{
}

UploadSequence::StartResult UploadSequence::start(const LinkSettings& settings)
{
    if (running_)
        return StartResult::AlreadyRunning;
    // Only COM1 to COM8 have a device to resolve; the link refuses the others.
    const bool comPort = settings.commPort >= 1 && settings.commPort <= 8;
    if (!openLink(settings, {settings.commPort, comPort ? resolver_(settings.commPort) : std::string()}))
        return StartResult::PortRefused;
    image_ = FontLibraryImage::read(fontPath_, fontFailure_);
    if (!image_) {
        link_.close();
        return StartResult::FontMissing;
    }
    begin();
    return StartResult::Started;
}

UploadSequence::StartResult UploadSequence::start(const LinkSettings& settings, const LinkPort& port,
                                                  const FontLibraryImage& image)
{
    if (running_)
        return StartResult::AlreadyRunning;
    if (!openLink(settings, port))
        return StartResult::PortRefused;
    image_ = image;
    begin();
    return StartResult::Started;
}

bool UploadSequence::openLink(const LinkSettings& settings, const LinkPort& port)
{
    openFailure_ = {};
    fontFailure_.clear();
    stepFailure_.clear();
    settings_ = settings;
    link_.resetInterrupt();
    LinkParameters parameters = uploadParameters(settings, port.device);
    parameters.port = port;
    if (link_.open(parameters))
        return true;
    openFailure_ = link_.lastOpenFailure();
    return false;
}

void UploadSequence::begin()
{
    blockIndex_ = 0;
    blockTotal_ = link_.fontBlockCount();
    running_ = true;
}

UploadSequence::StepResult UploadSequence::sendNextBlock()
{
    if (!running_)
        return StepResult::Failed;
    if (!link_.sendFontBlock(blockIndex_, image_->block(blockIndex_))) {
        stepFailure_ = describeStepFailure("block " + std::to_string(blockIndex_) + " of " +
                                               std::to_string(blockTotal_),
                                           link_.lastExchange(), settings_);
        return finish(StepResult::Failed);
    }
    ++blockIndex_;
    if (blockIndex_ < blockTotal_)
        return StepResult::Progress;
    // The card ends the upload only on the closing command: without its acknowledgement the upload failed.
    if (!link_.sendFinalize()) {
        stepFailure_ = describeStepFailure("the closing command", link_.lastExchange(), settings_);
        return finish(StepResult::Failed);
    }
    return finish(StepResult::Succeeded);
}

void UploadSequence::stop()
{
    link_.close();
    image_.reset();
    running_ = false;
}

std::string UploadSequence::progressText() const
{
    char text[32];
    const unsigned percent = blockTotal_ > 0 ? static_cast<unsigned>(blockIndex_) * 100u / blockTotal_ : 0u;
    std::snprintf(text, sizeof text, "%3d,%2u%%", blockIndex_, percent);
    return text;
}

UploadSequence::StepResult UploadSequence::finish(StepResult result)
{
    stop();
    return result;
}
