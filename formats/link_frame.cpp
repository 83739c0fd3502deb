/*
 * Builds and reads the frames of the card link. A frame is a header naming the card number and
 * card letter, four hexadecimal digits of payload length, the payload, and four digits of checksum
 * over the payload alone. It also forms the acknowledgement a card returns for a payload and
 * checks a received reply against it. Decoding goes head first, then total length, then checksum,
 * and reports the first fault it meets.
 */
#include "link_frame.h"

#include "hex_digits.h"

#include <cstdio>

namespace glyphfeed {

std::uint16_t crc16Xmodem(std::string_view text)
{
    // Table-driven and starting from 0: each byte is combined with the register's high byte to
    // pick a table entry, which is mixed into the register shifted left by eight.
    std::uint16_t crc = 0;
    for (const char byte : text)
        crc = static_cast<std::uint16_t>(kCrc16Table[((crc >> 8) ^ static_cast<unsigned char>(byte)) & 0xFF] ^ (crc << 8));
    return crc;
}

std::string buildHeader(int cardNumber, CardKind kind)
{
    char header[32];
    // The card number is masked to a byte and written as two uppercase digits, so card 10 of kind
    // CardA gives "$CommLed0AW" after the start character.
    std::snprintf(header, sizeof header, "%c$CommLed%02X%c", kFrameStart, static_cast<unsigned>(cardNumber) & 0xFF,
                  cardLetter(kind));
    return header;
}

std::string buildFrame(std::string_view header, std::string_view payload)
{
    char field[8];
    std::string frame;
    frame.reserve(header.size() + payload.size() + kLengthFieldLength + kChecksumFieldLength);
    frame.append(header);
    // The length field holds the payload size modulo 65536, as four uppercase digits.
    std::snprintf(field, sizeof field, "%04X", static_cast<unsigned>(payload.size() & 0xFFFF));
    frame.append(field);
    frame.append(payload);
    std::snprintf(field, sizeof field, "%04X", static_cast<unsigned>(crc16Xmodem(payload)));
    frame.append(field);
    return frame;
}

std::string expectedAck(std::string_view payload)
{
    // The acknowledgement echoes at most kEchoLength leading characters of the payload, then "OK".
    std::string ack(payload.substr(0, kEchoLength));
    ack.append("OK");
    return ack;
}

std::string replyTo(std::string_view payload)
{
    // Prefixes the two-digit count that checkReply reads ahead of the acknowledgement.
    return "07" + expectedAck(payload);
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
    // The first two characters give the length of the rest. Characters other than 0-9 and A-F are
    // not rejected here; they only change the count compared below.
    const int count = countDigit(reply[0]) * 16 + countDigit(reply[1]);
    if (count != static_cast<int>(kReplyLength - 2))
        return false;
    return std::string_view(reply + 2, kReplyLength - 2) == expectedAck;
}

FrameFault decodeFrameHead(std::string_view text, FrameHead& head)
{
    if (text.size() < kFrameFixedLength || text[0] != kFrameStart || text.substr(1, kFrameMarker.size()) != kFrameMarker)
        return FrameFault::BadMarker;
    // The card number sits after the start character and "$CommLed", at characters 9 and 10, and
    // the card letter at 11.
    const auto number = parseUpperHex(text.substr(9, 2));
    if (!number)
        return FrameFault::BadCardNumber;
    const auto kind = cardKindOfLetter(text[11]);
    if (!kind)
        return FrameFault::BadCardLetter;
    const auto length = parseUpperHex(text.substr(kHeaderLength, kLengthFieldLength));
    if (!length)
        return FrameFault::BadLength;
    head = FrameHead{static_cast<int>(*number), *kind, *length};
    return FrameFault::None;
}

bool checksumMatches(std::string_view payload, std::string_view field)
{
    const auto checksum = parseUpperHex(field);
    // The size check also refuses fields shorter or longer than four digits that parseUpperHex
    // would still read.
    return field.size() == kChecksumFieldLength && checksum && *checksum == crc16Xmodem(payload);
}

FrameFault decodeFrame(std::string_view frame, FrameHead& head, std::string_view& payload)
{
    const FrameFault fault = decodeFrameHead(frame, head);
    if (fault != FrameFault::None)
        return fault;
    // The whole frame must be exactly as long as its length field implies, so trailing or missing
    // characters fail before the payload is cut out.
    if (frame.size() != frameLength(head.payloadLength))
        return FrameFault::BadLength;
    payload = frame.substr(kFrameFixedLength, head.payloadLength);
    if (!checksumMatches(payload, frame.substr(kFrameFixedLength + head.payloadLength)))
        return FrameFault::BadChecksum;
    return FrameFault::None;
}

}  // namespace glyphfeed
