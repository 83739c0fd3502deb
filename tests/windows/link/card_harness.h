#pragma once

#include <string>

#include "wine_card.h"

namespace glyphfeed {

// The link's shared tests on Windows: the emulated card on a COM port of the Wine prefix.
using TestCard = WineCard;

inline std::string cardDevice(const WineCard& card)
{
    return card.device();
}

// Wine puts only the standard rates on a Linux line; 14400 and 28800 it cannot set on a
// pseudo-terminal, where the line keeps another rate.
inline bool lineShowsRate(int rate)
{
    return rate != 14400 && rate != 28800;
}

// A rate Wine can put on the line, other than the 38400 of a fresh one.
inline constexpr int kSetUpRate = 57600;

}  // namespace glyphfeed
