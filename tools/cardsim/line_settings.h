#pragma once

#include <cstdint>
#include <string>

namespace glyphfeed {

// How the program on the other end set up the line, as the card's status reports it.
struct LineSettings {
    std::uint32_t rate = 0;
    std::string format; // e.g. 8N1
    bool raw = false;          // every byte passes unchanged: no line editing, echo, signals or translation
    bool xonXoff = false;      // software flow control in either direction
    bool hardwareFlow = false; // RTS/CTS
};

bool readLineSettings(int terminalFd, LineSettings& settings);

// Leaves the terminal side with two stop bits, as a program that used the line before may have.
// A pseudo-terminal keeps 8 data bits and no parity whatever it is asked, so the stop bits are the
// part of the character format that a test can find left over.
bool setTwoStopBits(int terminalFd);

}  // namespace glyphfeed
