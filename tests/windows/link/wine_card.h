#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cardsim_status.h"
#include "scratch_directory.h"

// The emulated card, a Linux program, run for a Windows test under Wine: its pseudo-terminal becomes
// a COM port of the Wine prefix, and its status and memory image are files in a temporary folder
// of its own, which goes when the object does.
// The card is started through card_on_com.sh, since Wine starts a Linux program without a handle
// to wait for it; the script reports through files in the folder instead.
class WineCard {
public:
    using Milliseconds = std::chrono::milliseconds;

    WineCard() = default;
    ~WineCard();
    WineCard(const WineCard&) = delete;
    WineCard& operator=(const WineCard&) = delete;

    // Starts cardsim with extra options on a COM port no other test holds and waits until the port
    // exists. Returns an error text, empty on success.
    std::string start(const std::vector<std::string>& options = {}, Milliseconds deadline = Milliseconds(10000));
    // Asks cardsim to stop (SIGTERM) and waits until it has; false at the deadline.
    bool stop(Milliseconds deadline = Milliseconds(5000));
    // Waits until cardsim has ended by itself; false at the deadline.
    bool waitForExit(Milliseconds deadline);

    // The port as Windows names it, \\.\COMn.
    std::string device() const;

    CardSimStatus status() const;
    // Waits until the status satisfies `done`; returns the last status read either way.
    CardSimStatus waitForStatus(const std::function<bool(const CardSimStatus&)>& done, Milliseconds deadline) const;
    // The memory image cardsim saved on the closing command; empty if none.
    std::vector<unsigned char> image() const;

private:
    bool claimComNumber();
    bool waitFor(const std::function<bool()>& done, Milliseconds deadline) const;
    bool exists(const char* name) const;
    std::string read(const char* name) const;
    bool signal(const char* name) const;

    int comNumber_ = 0;
    HANDLE comClaim_ = nullptr;    // a named mutex: the COM number is this card's while it exists
    HANDLE folderChange_ = nullptr; // signalled when a file in the folder changes
    ScratchDirectory folder_{"cardsim"};
    bool running_ = false;
};
