#pragma once

#include <array>
#include <string>

#include "card_facts.h"

namespace glyphfeed {

// The serial port of a link: COM1 to COM8 and the device it stands for, or a device named directly.
struct LinkPort {
    int comNumber = 1; // 1..8; 0 when the device was named directly
    std::string device;
};

// The display a card drives; the card type limits its size and colour mode.
struct DisplayGeometry {
    int width = 0;
    int height = 0;
    int colourMode = 0;
};

// Everything a link is opened with. cardType is the stored type code (64 or 80).
struct LinkParameters {
    int cardType = static_cast<int>(CardKind::CardA);
    LinkPort port;
    int baudRate = 28800;
    int cardNumber = 0;
    int readTimeoutMs = 1000;
    DisplayGeometry display;
};

// Whether a card of this type can drive the display: CardA up to 1024 × 64 in colour mode 0 or 1,
// CardB up to 896 wide and 512 high in mode 0 or 256 high in mode 1. Other types drive none.
bool fitsCard(int cardType, const DisplayGeometry& display);

}  // namespace glyphfeed
