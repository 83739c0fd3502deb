#include "card_memory.h"

#include <algorithm>

namespace {

constexpr std::size_t kBlockBytes = 1024;
constexpr std::size_t kBlockPayload = 1 + 4 + 2 * kBlockBytes;
constexpr std::string_view kFinalizeTail = "CB2000";

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

CardMemory::CardMemory(std::string accessCode)
    : accessCode_(std::move(accessCode))
    , image_(kCardImageSize, 0xFF) // erased flash
{
}

CardMemory::Command CardMemory::apply(std::string_view payload)
{
    if (!payload.empty() && payload[0] == 'J')
        return writeBlock(payload) ? Command::BlockWrite : Command::Refused;
    if (payload.size() == 1 + accessCode_.size() + kFinalizeTail.size() && payload[0] == 'F' &&
        payload.substr(1, accessCode_.size()) == accessCode_ && payload.substr(1 + accessCode_.size()) == kFinalizeTail)
        return Command::Finalize;
    return Command::Refused;
}

bool CardMemory::writeBlock(std::string_view payload)
{
    if (payload.size() != kBlockPayload)
        return false;
    std::size_t address = 0;
    for (char c : payload.substr(1, 4)) {
        const int digit = hexValue(c);
        if (digit < 0)
            return false;
        address = address * 16 + static_cast<std::size_t>(digit);
    }
    const std::size_t offset = address * 256;
    if (offset + kBlockBytes > image_.size())
        return false;
    std::vector<unsigned char> block(kBlockBytes);
    for (std::size_t i = 0; i < kBlockBytes; ++i) {
        const int high = hexValue(payload[5 + 2 * i]);
        const int low = hexValue(payload[6 + 2 * i]);
        if (high < 0 || low < 0)
            return false;
        block[i] = static_cast<unsigned char>(high * 16 + low);
    }
    std::copy(block.begin(), block.end(), image_.begin() + static_cast<std::ptrdiff_t>(offset));
    return true;
}
