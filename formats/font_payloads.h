#pragma once

#include "library_geometry.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace glyphfeed {

using FontBlock = std::span<const std::uint8_t, kFontBlockSize>;

// A block write: "J", the block's address in 256-byte units as four hexadecimal digits, then each
// of its 1024 bytes as two: 2,053 characters. Block 0 begins J0000, block 510 begins J07F8.
std::string encodeBlockWrite(int blockIndex, FontBlock bytes);

struct BlockWrite {
    std::size_t offset = 0; // where the block goes in the card's memory
    std::array<std::uint8_t, kFontBlockSize> bytes{};
};

// The block a payload writes; none unless it is a well-formed block write.
std::optional<BlockWrite> decodeBlockWrite(std::string_view payload);

// The closing command of an upload: "F", the access code, "CB2000".
std::string encodeClosing(std::string_view accessCode);

bool isClosing(std::string_view payload, std::string_view accessCode);

}  // namespace glyphfeed
