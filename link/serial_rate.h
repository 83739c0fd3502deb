#pragma once

#include <cstdint>

namespace glyphfeed {

// Sets a rate that has no standard speed constant (14400, 28800). Returns 0 or an error number.
int setCustomRate(int fd, std::uint32_t baudRate);

}  // namespace glyphfeed
