#pragma once

#include <algorithm>
#include <chrono>

namespace glyphfeed {

// Whole milliseconds left until the deadline, rounded up so that a wait never ends early, and at
// most a minute, which every system's wait takes.
inline int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, 60'000));
}

}  // namespace glyphfeed
