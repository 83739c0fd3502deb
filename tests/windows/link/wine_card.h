#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "cardsim_status.h"
#include "scratch_directory.h"

namespace glyphfeed {

// The emulated card, a Linux program, run for a Windows test under Wine: its pseudo-terminal becomes
// a COM port of the Wine prefix, and its status and memory image are files in a temporary folder
// of its own, which goes when the object does.
// The card is started through card_on_com.sh, since Wine starts a Linux program without a handle
// to wait for it; the script reports through files in the folder instead.
class WineCard {
public:
    using Milliseconds = std::chrono::milliseconds;

    // The COM numbers a card may take: 10 and up by default, above the eight that fontpush's settings
    // offer; 2 to 8 for a test that names a card as COMn. Numbers that the prefix already has a
    // device for are never taken.
    explicit WineCard(int firstCom = 10, int lastCom = 250) : firstCom_(firstCom), lastCom_(lastCom) {}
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

    // The port as Windows names it, \\.\COMn, and its n.
    std::string device() const;
    int comNumber() const { return comNumber_; }

    CardSimStatus status() const;
    // Waits until the status satisfies `done`; returns the last status read either way.
    CardSimStatus waitForStatus(const std::function<bool(const CardSimStatus&)>& done, Milliseconds deadline) const;
    // The memory image cardsim saved on the closing command; empty if none.
    std::vector<unsigned char> image() const;
    // The image card N saved, when cardsim stands for several cards (--card-number 0-2).
    std::vector<unsigned char> image(int cardNumber) const;

private:
    bool claimComNumber();
    bool waitFor(const std::function<bool()>& done, Milliseconds deadline) const;
    bool exists(const std::string& name) const;
    std::string read(const std::string& name) const;
    bool signal(const char* name) const;

    int firstCom_;
    int lastCom_;
    int comNumber_ = 0;
    HANDLE comClaim_ = nullptr;    // a named mutex: the COM number is this card's while it exists
    HANDLE folderChange_ = nullptr; // signalled when a file in the folder changes
    ScratchDirectory folder_{"cardsim"};
    bool running_ = false;
};

// One argument of a Windows command line, quoted so that it reaches the program's argv unchanged.
std::string commandLineArgument(const std::string& argument);

}  // namespace glyphfeed
