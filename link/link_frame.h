#pragma once

#include "card_kind.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Lookup table of CRC-16/XMODEM (polynomial 0x1021), one entry per byte value.
class Crc16Table {
public:
    Crc16Table();
    std::uint16_t operator[](std::uint8_t index) const { return entries_[index]; }

    // A table shared by callers that hold none of their own.
    static const Crc16Table& shared();

private:
    std::array<std::uint16_t, 256> entries_{};
};

inline constexpr char kFrameStart = '\x1B';
inline constexpr std::size_t kHeaderLength = 12;
inline constexpr std::size_t kReplyLength = 9;
inline constexpr std::size_t kEchoLength = 5;
// The longest payload the card takes: a block write, J + four address digits + 2048 data digits.
inline constexpr std::size_t kMaxPayloadLength = 2053;

// CRC-16/XMODEM: initial value 0, no reflection, no final exclusive-or.
std::uint16_t crc16Xmodem(std::string_view text, const Crc16Table& table = Crc16Table::shared());

// ESC, "$CommLed", the card number as two hexadecimal digits and the card's letter.
// cardNumber must lie in 0..255 for the header to keep its 12 characters.
std::string buildHeader(int cardNumber, CardKind kind);

// header + payload length (4 hex digits) + payload + checksum of the payload (4 hex digits).
std::string buildFrame(std::string_view header, std::string_view payload,
                       const Crc16Table& table = Crc16Table::shared());

// The first five payload characters followed by "OK".
std::string expectedAck(std::string_view payload);

// True when the reply is exactly 9 characters: count 07, then the expected acknowledgement.
bool checkReply(const char* reply, std::size_t length, std::string_view expectedAck);
