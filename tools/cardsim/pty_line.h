#pragma once

#include "line_link.h"

#include <string>

namespace glyphfeed {

// The card's end of a pseudo-terminal. The card also keeps the terminal side open, so that a
// program closing its port does not hang the line up; closing the card's end does.
class PtyLine {
public:
    PtyLine() = default;
    ~PtyLine();
    PtyLine(const PtyLine&) = delete;
    PtyLine& operator=(const PtyLine&) = delete;

    // Creates the pseudo-terminal, its terminal side set up as the kernel sets up a fresh line
    // (line editing, echo, XON/XOFF), and, when linkPath is not empty, the symbolic link.
    Status<LineFailure> create(const std::string& linkPath);
    // Sends XOFF: the terminal side, which starts with XON/XOFF on, stops its output.
    bool holdLine();
    // Closes the card's end: whoever holds the terminal side sees a hang-up.
    void hangUp();

    int cardFd() const { return cardFd_; }
    int terminalFd() const { return terminalFd_; }
    const std::string& devicePath() const { return devicePath_; }

private:
    int cardFd_ = -1;
    int terminalFd_ = -1;
    std::string devicePath_;
    LineLink link_;
};

}  // namespace glyphfeed
