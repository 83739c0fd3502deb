#pragma once

#include <string>

#include "cardsim_process.h"

namespace glyphfeed {

// The link's shared tests on Linux: the emulated card on a pseudo-terminal, opened by its path.
using TestCard = CardSimProcess;

inline std::string cardDevice(const CardSimProcess& card)
{
    return card.linkPath();
}

// Linux puts every rate of the link on a pseudo-terminal.
inline bool lineShowsRate(int)
{
    return true;
}

// A rate without a speed constant of its own, other than the 38400 of a fresh line.
inline constexpr int kSetUpRate = 28800;

}  // namespace glyphfeed
