#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cardsim_status.h"
#include "run_process.h"
#include "scratch_directory.h"

namespace glyphfeed {

// Runs cardsim on a pseudo-terminal in a temporary folder of its own, which holds the line's
// link, the status file and the image; the folder goes when the object does.
class CardSimProcess {
public:
    using Milliseconds = std::chrono::milliseconds;

    CardSimProcess() = default;
    ~CardSimProcess();
    CardSimProcess(const CardSimProcess&) = delete;
    CardSimProcess& operator=(const CardSimProcess&) = delete;

    // Starts cardsim with extra options and waits until its line exists.
    // Returns an error text, empty on success; cardsim may have ended then (see exitCode()).
    std::string start(const std::vector<std::string>& options = {}, Milliseconds deadline = Milliseconds(5000));
    // Asks cardsim to stop (SIGTERM) and waits for it; false if it had to be killed.
    bool stop(Milliseconds deadline = Milliseconds(5000));
    // Sends cardsim a signal; false when it is not running.
    bool sendSignal(int signal);
    // Waits until cardsim has ended by itself; false at the deadline.
    bool waitForExit(Milliseconds deadline);
    // cardsim's exit status once it has ended; -1 while it runs, or when a signal ended it.
    int exitCode() const { return child_.exitCode(); }
    // What cardsim wrote to its standard error.
    std::string errorOutput() const;

    std::string folder() const { return folder_.path().string(); }
    std::string linkPath() const { return folder_.file("line"); }
    std::string statusPath() const { return folder_.file("status"); }
    std::string imagePath() const { return folder_.file("image"); }
    // Where card N keeps its image when cardsim stands for several cards.
    std::string imagePath(int cardNumber) const { return folder_.file("image-" + std::to_string(cardNumber)); }
    const std::string& devicePath() const { return devicePath_; }

    CardSimStatus status() const;
    // Waits until the status satisfies `done`; returns the last status read either way.
    CardSimStatus waitForStatus(const std::function<bool(const CardSimStatus&)>& done, Milliseconds deadline) const;
    // The image cardsim saved on the closing command; empty if none.
    std::vector<unsigned char> image() const;
    // The image card N saved, when cardsim stands for several cards.
    std::vector<unsigned char> image(int cardNumber) const;

    static const char* program();

private:
    std::string errorPath() const { return folder_.file("stderr"); }

    ScratchDirectory folder_{"cardsim"};
    std::string devicePath_;
    ChildProcess child_;
};

}  // namespace glyphfeed
