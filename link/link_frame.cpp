/*
 * Builds the frames sent to the card and checks its replies. The CRC table is computed once and
 * shared. The header and the checksum feed buildFrame, and expectedAck gives the text checkReply
 * compares the reply against.
 */
#include "link_frame.h"

#include <cstdio>

Crc16Table::Crc16Table()
{
    for (unsigned index = 0; index < entries_.size(); ++index) {
        // The index starts in the high byte. Each of the eight shifts folds in the polynomial
        // whenever the top bit was set.
        unsigned value = index << 8;
        for (int bit = 0; bit < 8; ++bit)
            value = (value & 0x8000) ? (value << 1) ^ 0x1021 : value << 1;
        entries_[index] = static_cast<std::uint16_t>(value);
    }
}

const Crc16Table& Crc16Table::shared()
{
    // A function-local static is built once, on first use, and its initialisation is thread-safe.
    static const Crc16Table table;
    return table;
}

std::uint16_t crc16Xmodem(std::string_view text, const Crc16Table& table)
{
    std::uint16_t crc = 0;
    for (unsigned char byte : text)
        crc = static_cast<std::uint16_t>(table[static_cast<std::uint8_t>((crc >> 8) ^ byte)] ^ (crc << 8));
    return crc;
}

std::string buildHeader(int cardNumber, CardKind kind)
{
    char header[32];
    const char letter = kind == CardKind::CardA ? 'W' : 'V';
    // Card number 10 gives "0A". ESC, the eight characters of "$CommLed", two digits and the
    // letter make the 12 of kHeaderLength.
    std::snprintf(header, sizeof header, "%c$CommLed%02X%c", kFrameStart, static_cast<unsigned>(cardNumber) & 0xFF,
                  letter);
    return header;
}

std::string buildFrame(std::string_view header, std::string_view payload, const Crc16Table& table)
{
    char field[8];
    std::string frame;
    frame.reserve(header.size() + payload.size() + 8);
    frame.append(header);
    // The length is masked to four hex digits; a payload of 2053 characters gives "0805".
    std::snprintf(field, sizeof field, "%04X", static_cast<unsigned>(payload.size() & 0xFFFF));
    frame.append(field);
    frame.append(payload);
    std::snprintf(field, sizeof field, "%04X", static_cast<unsigned>(crc16Xmodem(payload, table)));
    frame.append(field);
    return frame;
}

std::string expectedAck(std::string_view payload)
{
    // A payload shorter than five characters is echoed whole. "J0001…" expects "J0001OK", the
    // seven characters after the reply's count.
    std::string ack(payload.substr(0, kEchoLength));
    ack.append("OK");
    return ack;
}

namespace {

// The card's own digit rule: up to '9' is the digit's value, anything else its code minus 55,
// so only uppercase A to F read as 10 to 15.
int countDigit(char c)
{
    return c <= '9' ? c - '0' : c - 55;
}

} // namespace

bool checkReply(const char* reply, std::size_t length, std::string_view expectedAck)
{
    if (reply == nullptr || length != kReplyLength)
        return false;
    // A reply starting "07" gives 0 × 16 + 7 = 7. A lowercase hex digit reads far too high, so it
    // fails.
    const int count = countDigit(reply[0]) * 16 + countDigit(reply[1]);
    if (count != static_cast<int>(kReplyLength - 2))
        return false;
    return std::string_view(reply + 2, kReplyLength - 2) == expectedAck;
}
