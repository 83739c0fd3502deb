#pragma once

#include "card_kind.h"
#include "card_numbers.h"
#include "link_frame.h"

#include <optional>
#include <string>
#include <string_view>

namespace glyphfeed {

// What the card makes of the bytes on its line: a frame for one of the line's cards, or a rejected one.
struct LineEvent {
    enum class Kind {
        Frame,     // good checksum, addressed to a card on this line
        CutShort,  // a new start byte came before the frame's end
        BadFrame,  // wrong marker, card number, letter, length field or checksum: see frameFault
        OtherCard, // a good frame for a card number or letter that is not on this line
    };
    Kind kind = Kind::Frame;
    FrameFault frameFault = FrameFault::None;
    int cardNumber = -1; // the number the frame's head names, for Frame and OtherCard
    std::string payload; // for Frame

    bool accepted() const { return kind == Kind::Frame; }
    // Why a frame was rejected, in a few words for the status file.
    std::string reason() const;
};

class FrameReader {
public:
    FrameReader(CardNumbers cardNumbers, CardKind kind);

    void feed(std::string_view bytes);
    // The next complete event, or nothing until more bytes arrive.
    std::optional<LineEvent> next();

private:
    LineEvent reject(std::size_t dropCount, LineEvent::Kind kind, FrameFault fault = FrameFault::None);
    bool isOnThisLine(const FrameHead& head) const;

    CardNumbers cardNumbers_;
    CardKind kind_;
    std::string buffer_;
};

}  // namespace glyphfeed
