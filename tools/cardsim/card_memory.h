#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::size_t kCardImageSize = 511 * 1024;

// What the card does with a frame addressed to it: a block write (J) stores 1024 bytes at its
// address, a closing command (F) with the right access code asks for the memory to be saved.
class CardMemory {
public:
    enum class Command { BlockWrite, Finalize, Refused };

    explicit CardMemory(std::string accessCode);

    Command apply(std::string_view payload);
    const std::vector<unsigned char>& image() const { return image_; }

private:
    bool writeBlock(std::string_view payload);

    std::string accessCode_;
    std::vector<unsigned char> image_;
};
