#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Reads up to `limit` bytes from the start of the regular file at `path`, opened read-only. Anything
// that is not a regular file (a directory, a FIFO, a device) is refused without waiting on it. On
// failure `reason` says why, in the words of the system where it has them.
bool readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& reason);
