/*
 * Splits the line's bytes into LineEvents. feed appends bytes to a buffer, and each call to next
 * drops the noise before a start byte. It then waits for more bytes, rejects a cut-short or bad
 * frame by dropping some bytes, or consumes one whole frame. The caller keeps calling next until
 * it returns nothing.
 */
#include "frame_reader.h"

namespace glyphfeed {

namespace {

const char* frameFaultReason(FrameFault fault)
{
    switch (fault) {
    case FrameFault::None:
        break;
    case FrameFault::BadMarker:
        return "起始字节或标记有误";
    case FrameFault::BadCardNumber:
        return "卡号有误";
    case FrameFault::BadCardLetter:
        return "卡类型字母有误";
    case FrameFault::BadLength:
        return "长度字段有误";
    case FrameFault::BadChecksum:
        return "校验和有误";
    }
    // Reached only for FrameFault::None, or for a value outside the enum.
    return "";
}

} // namespace

std::string LineEvent::reason() const
{
    switch (kind) {
    case Kind::Frame:
        return {};
    case Kind::CutShort:
        return "帧没有结束就来了新的起始字节";
    case Kind::BadFrame:
        // A BadFrame event takes its words from the fault the head check or the checksum check
        // recorded.
        return frameFaultReason(frameFault);
    case Kind::OtherCard:
        return "发给线路上没有的卡号或卡类型";
    }
    return {};
}

FrameReader::FrameReader(CardNumbers cardNumbers, CardKind kind)
    : cardNumbers_(cardNumbers), kind_(kind)
{
}

void FrameReader::feed(std::string_view bytes)
{
    buffer_.append(bytes);
}

LineEvent FrameReader::reject(std::size_t dropCount, LineEvent::Kind kind, FrameFault fault)
{
    buffer_.erase(0, dropCount);
    LineEvent event;
    event.kind = kind;
    event.frameFault = fault;
    return event;
}

bool FrameReader::isOnThisLine(const FrameHead& head) const
{
    return head.kind == kind_ && head.cardNumber >= 0 && head.cardNumber < kCardNumberCount &&
           cardNumbers_.test(static_cast<std::size_t>(head.cardNumber));
}

std::optional<LineEvent> FrameReader::next()
{
    // Anything before a start byte is line noise.
    const std::size_t start = buffer_.find(kFrameStart);
    // With no start byte at all, the whole buffer is dropped.
    buffer_.erase(0, start == std::string::npos ? buffer_.size() : start);
    if (buffer_.empty())
        return std::nullopt;

    // A frame's text never holds ESC, so a second start byte means this frame was cut short.
    const std::size_t restart = buffer_.find(kFrameStart, 1);
    // npos is larger than any length, so this holds only when a second start byte exists. The
    // bytes up to it are dropped, and the new start byte is kept for the next call.
    if (restart < kFrameFixedLength)
        return reject(restart, LineEvent::Kind::CutShort);
    if (buffer_.size() < kFrameFixedLength)
        return std::nullopt;

    FrameHead head;
    const FrameFault fault = decodeFrameHead(buffer_, head);
    if (fault != FrameFault::None)
        return reject(1, LineEvent::Kind::BadFrame, fault);
    const std::size_t length = frameLength(head.payloadLength);
    // Once the length is known, a start byte anywhere before the frame's end means the frame was
    // cut short.
    if (restart < length)
        return reject(restart, LineEvent::Kind::CutShort);
    if (buffer_.size() < length)
        return std::nullopt;

    const std::string_view text(buffer_);
    LineEvent event;
    event.cardNumber = head.cardNumber;
    event.payload = text.substr(kFrameFixedLength, head.payloadLength);
    // The checksum is checked before the address, so a damaged frame for another card counts as
    // BadFrame. Whatever the outcome, the whole frame is consumed, and the rejected events carry
    // the card number but no payload.
    if (!checksumMatches(event.payload, text.substr(kFrameFixedLength + head.payloadLength, kChecksumFieldLength)))
        event = LineEvent{LineEvent::Kind::BadFrame, FrameFault::BadChecksum, head.cardNumber, {}};
    else if (!isOnThisLine(head))
        event = LineEvent{LineEvent::Kind::OtherCard, FrameFault::None, head.cardNumber, {}};
    buffer_.erase(0, length);
    return event;
}

}  // namespace glyphfeed
