#include "frame_reader.h"

#include "link_frame.h"

FrameReader::FrameReader(int cardNumber, CardKind kind)
    : cardNumber_(cardNumber), kind_(kind)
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
    if (buffer_.size() < kFrameFixedLength)
        return restart == std::string::npos ? std::nullopt : std::optional(reject(restart, "cut short"));

    FrameHead head;
    const FrameFault fault = decodeFrameHead(buffer_, head);
    if (fault != FrameFault::None)
        return reject(1, describeFrameFault(fault));
    const std::size_t length = frameLength(head.payloadLength);
    if (restart != std::string::npos && restart < length)
        return reject(restart, "cut short");
    if (buffer_.size() < length)
        return std::nullopt;

    const std::string_view text(buffer_);
    std::string payload(text.substr(kFrameFixedLength, head.payloadLength));
    const bool checksumGood = checksumMatches(payload, text.substr(kFrameFixedLength + head.payloadLength));
    buffer_.erase(0, length);
    if (!checksumGood)
        return LineEvent{false, {}, describeFrameFault(FrameFault::BadChecksum)};
    if (head.cardNumber != cardNumber_ || head.kind != kind_)
        return LineEvent{false, {}, "another card's number or letter"};
    return LineEvent{true, std::move(payload), {}};
}
