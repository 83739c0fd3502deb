#pragma once

#include <string>

#include "font_link.h"
#include "link_settings.h"

// One font upload, block by block, apart from the window and its timer: the dialog starts it, calls
// sendNextBlock() once a tick, and reports what comes back.
class UploadSequence {
public:
    enum class StartResult { Started, AlreadyRunning, PortRefused, FontMissing };
    enum class StepResult { Progress, Succeeded, Failed };

    explicit UploadSequence(FontLink::DeviceResolver resolver, std::string fontPath = "hz16.lib");

    // Opens the link with `settings` and checks that the font file can be read.
    StartResult start(const LinkSettings& settings);
    // Sends the next block; after the last one the closing command, which must be acknowledged too.
    // Any result but Progress ends the upload with the link closed.
    StepResult sendNextBlock();
    // Ends a running upload without the closing command.
    void stop();

    bool isRunning() const { return running_; }
    int blockIndex() const { return blockIndex_; }
    int blockTotal() const { return blockTotal_; }
    // The progress shown after each acknowledged block: "%3d,%2d%%" of blocks sent and percent.
    std::string progressText() const;
    // Why the last start() could not open the port.
    const FontLink::OpenFailure& openFailure() const { return openFailure_; }

private:
    StepResult finish(StepResult result);

    FontLink link_;
    std::string fontPath_;
    bool running_ = false;
    int blockIndex_ = 0;
    int blockTotal_ = 0;
    FontLink::OpenFailure openFailure_;
};

// The read timeout and display geometry that every upload opens the link with.
inline constexpr int kUploadReadTimeoutMs = 1000;
inline constexpr int kUploadWidth = 128;
inline constexpr int kUploadHeight = 32;
inline constexpr int kUploadColourMode = 0;
