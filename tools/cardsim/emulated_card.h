#pragma once

#include "card_memory.h"
#include "card_options.h"
#include "card_status.h"
#include "frame_reader.h"
#include "pty_line.h"

#include <chrono>
#include <deque>
#include <map>
#include <optional>
#include <string>

namespace glyphfeed {

// The card: reads its line, answers frames and misbehaves as the options ask.
class EmulatedCard {
public:
    using Clock = std::chrono::steady_clock;

    EmulatedCard(const CardOptions& options, PtyLine& line);

    // Handles what is readable on the line; false once the card has hung up.
    bool receive();
    // Sends every answer whose time has come.
    void sendDueReplies();
    // How long until the next answer is due; nothing when none is waiting.
    std::optional<Clock::duration> timeUntilNextReply() const;
    void hangUp();
    void saveStatus() const;
    // Removes what a killed run left beside the status file and the memory images, saying so.
    void removeStaleTemporaryFiles() const;

private:
    // An answer, or a piece of one when answers go out in pieces.
    struct ScheduledReply {
        Clock::time_point due;
        std::string text;
        bool endsAnswer = true;
    };

    bool handle(const LineEvent& event);
    bool saveImage(int cardNumber) const;
    void scheduleReply(const std::string& payload);
    std::string answerText(const std::string& payload, long long index) const;

    const CardOptions& options_;
    PtyLine& line_;
    FrameReader reader_;
    std::map<int, CardMemory> memories_; // one for each card number on the line
    CardStatus status_;
    std::deque<ScheduledReply> replies_;
    long long answered_ = 0;
    Clock::duration characterTime_ = Clock::duration::zero();
    Clock::time_point receiveLineFree_{};
    Clock::time_point sendLineFree_{};
};

}  // namespace glyphfeed
