/*
 * Holds one card's memory image, which starts fully erased, and applies decoded payloads to it: a
 * block write lands at its offset, a closing payload with the right access code is reported as
 * Finalize, and anything else is Refused.
 */
#include "card_memory.h"

#include "font_payloads.h"

#include <algorithm>

namespace glyphfeed {

CardMemory::CardMemory(std::string accessCode)
    : accessCode_(std::move(accessCode))
    , image_(kLibrarySize, 0xFF) // erased flash
{
}

CardMemory::Command CardMemory::apply(std::string_view payload)
{
    if (const auto block = decodeBlockWrite(payload)) {
        // A write that would run past the end of the image is refused whole, leaving the image
        // unchanged.
        if (block->offset + block->bytes.size() > image_.size())
            return Command::Refused;
        std::copy(block->bytes.begin(), block->bytes.end(), image_.begin() + static_cast<std::ptrdiff_t>(block->offset));
        return Command::BlockWrite;
    }
    return isClosing(payload, accessCode_) ? Command::Finalize : Command::Refused;
}

}  // namespace glyphfeed
