#include "frame_reader.h"

#include "link_frame.h"

namespace {

constexpr std::size_t kLengthField = 4;
constexpr std::size_t kChecksumField = 4;
constexpr std::string_view kMarker = "$CommLed";

bool parseUpperHex(std::string_view digits, unsigned& value)
{
    value = 0;
    for (char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        value = value * 16 + digit;
    }
    return true;
}

} // namespace

FrameReader::FrameReader(int cardNumber, CardKind kind)
    : expectedHeader_(buildHeader(cardNumber, kind))
{
}

void FrameReader::feed(std::string_view bytes)
{
    buffer_.append(bytes);
}

LineEvent FrameReader::reject(std::size_t dropCount, std::string reason)
{
    buffer_.erase(0, dropCount);
    return LineEvent{false, {}, std::move(reason)};
}

std::optional<LineEvent> FrameReader::next()
{
    // Anything before a start byte is line noise.
    const std::size_t start = buffer_.find(kFrameStart);
    buffer_.erase(0, start == std::string::npos ? buffer_.size() : start);
    if (buffer_.empty())
        return std::nullopt;

    // A frame's text never holds ESC, so a second start byte means this frame was cut short.
    const std::size_t restart = buffer_.find(kFrameStart, 1);
    const std::size_t fixedPart = kHeaderLength + kLengthField;
    if (buffer_.size() < fixedPart)
        return restart == std::string::npos ? std::nullopt : std::optional(reject(restart, "cut short"));

    const std::string_view text(buffer_);
    if (text.substr(1, kMarker.size()) != kMarker)
        return reject(1, "bad marker");
    unsigned length = 0;
    if (!parseUpperHex(text.substr(kHeaderLength, kLengthField), length))
        return reject(1, "bad length field");
    const std::size_t frameLength = fixedPart + length + kChecksumField;
    if (restart != std::string::npos && restart < frameLength)
        return reject(restart, "cut short");
    if (buffer_.size() < frameLength)
        return std::nullopt;

    std::string payload(text.substr(fixedPart, length));
    unsigned checksum = 0;
    const bool checksumRead = parseUpperHex(text.substr(fixedPart + length, kChecksumField), checksum);
    const bool forThisCard = text.substr(0, kHeaderLength) == expectedHeader_;
    buffer_.erase(0, frameLength);
    if (!checksumRead || checksum != crc16Xmodem(payload))
        return LineEvent{false, {}, "bad checksum"};
    if (!forThisCard)
        return LineEvent{false, {}, "another card's number or letter"};
    return LineEvent{true, std::move(payload), {}};
}
