#pragma once

#include <cstdint>
#include <string>

// How the program on the other end set up the line, as the card's status reports it.
struct LineSettings {
    std::uint32_t rate = 0;
    std::string format; // e.g. 8N1
    bool raw = false;
    bool xonXoff = false;
    bool hardwareFlow = false;
};

bool readLineSettings(int terminalFd, LineSettings& settings);
