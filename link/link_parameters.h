#pragma once

#include <array>
#include <string>

#include "card_facts.h"
#include "com_ports.h"

namespace glyphfeed {

// The display a card drives; the card type limits its size and colour mode.
struct DisplayGeometry {
    int width = 0;
    int height = 0;
    int colourMode = 0;
};

// Everything a link is opened with. cardType is the stored type code (64 or 80).
struct LinkParameters {
    int cardType = LinkSettings{}.cardType;
    LinkPort port;
    int baudRate = LinkSettings{}.baudRate;
    int cardNumber = LinkSettings{}.cardNumber;
    int readTimeoutMs = 1000;
    DisplayGeometry display;
};

// Whether a card of this type can drive the display: CardA up to 1024 × 64 in colour mode 0 or 1,
// CardB up to 896 wide and 512 high in mode 0 or 256 high in mode 1. Other types drive none.
bool fitsCard(int cardType, const DisplayGeometry& display);

}  // namespace glyphfeed
