#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "font_library_image.h"
#include "font_link.h"
#include "card_facts.h"

// One font upload, block by block, apart from the window and its timer: the dialog starts it, calls
// sendNextBlock() once a tick, and reports what comes back.
class UploadSequence {
public:
    enum class StartResult { Started, AlreadyRunning, PortRefused, FontMissing };
    enum class StepResult { Progress, Succeeded, Failed };

    // The device that COMn stands for.
    using DeviceResolver = std::function<std::string(int comNumber)>;

    explicit UploadSequence(DeviceResolver resolver, std::string fontPath = kFontLibraryFileName);

    // Opens the link with `settings`, then reads the font library once; every block is sent from
    // that copy.
    StartResult start(const LinkSettings& settings);
    // Opens the link on `port` with the other settings (their commPort is not used) and sends
    // `image`, which the caller has read, so that several cards can get the same copy.
    StartResult start(const LinkSettings& settings, const LinkPort& port, const FontLibraryImage& image);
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
    // The progress shown after each acknowledged block: "%3d,%2d%%" of blocks sent and percent.
    std::string progressText() const;
    // Why the last start() could not open the port.
    const FontLink::OpenFailure& openFailure() const { return openFailure_; }
    // Why the last start() could not use the font library.
    const std::string& fontFailure() const { return fontFailure_; }
    // Why the last upload failed: the block (or the closing command) and how its exchange went.
    const std::string& stepFailure() const { return stepFailure_; }
    // How the exchange of the last block sent (or of the closing command) went.
    const FontLink::Exchange& lastExchange() const { return link_.lastExchange(); }

private:
    bool openLink(const LinkSettings& settings, const LinkPort& port);
    void begin();
    StepResult finish(StepResult result);

    FontLink link_;
    DeviceResolver resolver_;
    std::string fontPath_;
    std::optional<FontLibraryImage> image_;
    bool running_ = false;
    int blockIndex_ = 0;
    int blockTotal_ = 0;
    FontLink::OpenFailure openFailure_;
    std::string fontFailure_;
    std::string stepFailure_;
    LinkSettings settings_;
};

// The least time from one block to the next, for the card's sake.
inline constexpr std::chrono::milliseconds kUploadBlockPeriod{100};

// The read timeout and display geometry that every upload opens the link with.
inline constexpr int kUploadReadTimeoutMs = 1000;
inline constexpr int kUploadWidth = 128;
inline constexpr int kUploadHeight = 32;
inline constexpr int kUploadColourMode = 0;

// One line on a failed step ("block 17 of 511", "the closing command"), how its exchange went, and
// what is likely wrong.
std::string describeStepFailure(const std::string& what, const FontLink::Exchange& exchange,
                                const LinkSettings& settings);

// The link parameters of an upload with these settings.
LinkParameters uploadParameters(const LinkSettings& settings, std::string device);
