#pragma once

#include "card_kind.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// What the card makes of the bytes on its line: a frame addressed to it with a good checksum,
// or a rejected one (wrong marker, card, letter, length, checksum, or cut short by a new frame).
struct LineEvent {
    bool accepted = false;
    std::string payload;
    std::string reason;
};

class FrameReader {
public:
    FrameReader(int cardNumber, CardKind kind);

    void feed(std::string_view bytes);
    // The next complete event, or nothing until more bytes arrive.
    std::optional<LineEvent> next();

private:
    LineEvent reject(std::size_t dropCount, std::string reason);

    int cardNumber_;
    CardKind kind_;
    std::string buffer_;
};
