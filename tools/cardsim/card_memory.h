#pragma once

#include "library_geometry.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace glyphfeed {

// What the card does with a frame addressed to it: a block write (J) stores 1024 bytes at its
// address, a closing command (F) with the right access code asks for the memory to be saved.
class CardMemory {
public:
    enum class Command { BlockWrite, Finalize, Refused };

    explicit CardMemory(std::string accessCode);

    Command apply(std::string_view payload);
    const std::vector<std::uint8_t>& image() const { return image_; }

private:
    std::string accessCode_;
    std::vector<std::uint8_t> image_;
};

}  // namespace glyphfeed
