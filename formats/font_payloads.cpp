/*
 * Encodes and decodes the two upload payloads: a block write carrying one 1024-byte font block as
 * hexadecimal text, and the closing command built from the access code. Decoding checks the
 * length, the command letter and every digit, accepting uppercase only. It turns the address,
 * counted in 256-byte units, back into a byte offset.
 */
#include "font_payloads.h"

#include "hex_digits.h"

#include <cstdio>

namespace glyphfeed {

namespace {

constexpr char kBlockWriteCommand = 'J';
constexpr char kClosingCommand = 'F';
constexpr std::string_view kClosingTail = "CB2000";
constexpr std::size_t kAddressDigits = 4;
constexpr std::size_t kBlockWriteLength = 1 + kAddressDigits + 2 * kFontBlockSize;

} // namespace

std::string encodeBlockWrite(int blockIndex, FontBlock bytes)
{
    char address[8];
    // Block 3 has address 3 × 4 = 12, so the prefix is J000C; the mask keeps the field to four
    // digits.
    std::snprintf(address, sizeof address, "%c%04X", kBlockWriteCommand,
                  static_cast<unsigned>(blockAddress(blockIndex)) & 0xFFFF);
    std::string payload;
    payload.reserve(kBlockWriteLength);
    payload.append(address);
    for (std::uint8_t byte : bytes)
        appendHexByte(payload, byte);
    return payload;
}

std::optional<BlockWrite> decodeBlockWrite(std::string_view payload)
{
    if (payload.size() != kBlockWriteLength || payload[0] != kBlockWriteCommand)
        return std::nullopt;
    const auto address = parseUpperHex(payload.substr(1, kAddressDigits));
    if (!address)
        return std::nullopt;
    BlockWrite block;
    // The address counts 256-byte units, so J000C gives offset 12 × 256 = 3072.
    block.offset = static_cast<std::size_t>(*address) * kAddressUnit;
    std::string_view data = payload.substr(1 + kAddressDigits);
    for (std::uint8_t& byte : block.bytes) {
        const int high = upperHexValue(data[0]);
        const int low = upperHexValue(data[1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        byte = static_cast<std::uint8_t>(high * 16 + low);
        data.remove_prefix(2);
    }
    return block;
}

std::string encodeClosing(std::string_view accessCode)
{
    std::string payload(1, kClosingCommand);
    payload.append(accessCode);
    payload.append(kClosingTail);
    return payload;
}

bool isClosing(std::string_view payload, std::string_view accessCode)
{
    // The payload is compared against a freshly encoded closing, so any extra or missing character
    // fails.
    return payload == encodeClosing(accessCode);
}

}  // namespace glyphfeed
