#pragma once

#include "card_kind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace glyphfeed {

// A request frame: ESC, "$CommLed", the card number (2 hex digits), the card's letter, the payload's
// length (4 hex digits), the payload, and the payload's CRC-16/XMODEM (4 hex digits).
inline constexpr char kFrameStart = '\x1B';
inline constexpr std::string_view kFrameMarker = "$CommLed";
inline constexpr std::size_t kHeaderLength = 12;
inline constexpr std::size_t kLengthFieldLength = 4;
inline constexpr std::size_t kChecksumFieldLength = 4;
inline constexpr std::size_t kFrameFixedLength = kHeaderLength + kLengthFieldLength;
// The reply: "07", the first five payload characters, "OK".
inline constexpr std::size_t kReplyLength = 9;
inline constexpr std::size_t kEchoLength = 5;
// The longest payload the card takes: a block write, J + four address digits + 2048 data digits.
inline constexpr std::size_t kMaxPayloadLength = 2053;

constexpr std::size_t frameLength(std::size_t payloadLength)
{
    return kFrameFixedLength + payloadLength + kChecksumFieldLength;
}

// The standard table of polynomial 0x1021, one entry per byte value, made by the compiler.
inline constexpr std::array<std::uint16_t, 256> kCrc16Table = [] {
    std::array<std::uint16_t, 256> table{};
    for (unsigned index = 0; index < table.size(); ++index) {
        unsigned value = index << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1;
        table[index] = static_cast<std::uint16_t>(value);
    }
    return table;
}();

// CRC-16/XMODEM: initial value 0, no reflection, no final exclusive-or.
std::uint16_t crc16Xmodem(std::string_view text);

// ESC, "$CommLed", the card number as two hexadecimal digits and the card's letter.
// cardNumber must lie in 0..255 for the header to keep its 12 characters.
std::string buildHeader(int cardNumber, CardKind kind);

// header + payload length + payload + checksum of the payload.
std::string buildFrame(std::string_view header, std::string_view payload);

// The first five payload characters followed by "OK".
std::string expectedAck(std::string_view payload);

// The whole reply a card sends to a payload it accepts: "07" and the acknowledgement.
std::string replyTo(std::string_view payload);

// True when the reply is exactly 9 characters: count 07, then the expected acknowledgement.
bool checkReply(const char* reply, std::size_t length, std::string_view expectedAck);

// What the 16 characters that open a frame say, as a card reads them.
struct FrameHead {
    int cardNumber = 0;
    CardKind kind = CardKind::CardA;
    std::size_t payloadLength = 0;
};

enum class FrameFault { None, BadMarker, BadCardNumber, BadCardLetter, BadLength, BadChecksum };

// Reads the start byte, marker, card number, letter and length field of `text` (at least
// kFrameFixedLength characters).
FrameFault decodeFrameHead(std::string_view text, FrameHead& head);

// True when `field` is the four uppercase digits of the payload's checksum.
bool checksumMatches(std::string_view payload, std::string_view field);

// A whole frame: its head, its payload and its checksum checked.
FrameFault decodeFrame(std::string_view frame, FrameHead& head, std::string_view& payload);

}  // namespace glyphfeed
