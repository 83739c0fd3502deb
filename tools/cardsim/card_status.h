#pragma once

#include "line_settings.h"
#include "replace_file.h"

#include <map>
#include <string>

namespace glyphfeed {

// What one card on the line has stored.
struct CardCounters {
    long long blocks = 0;
    long long finalized = 0;
};

// What the card has seen so far; written as "name value" lines for whoever watches it.
// The totals cover every card on the line; `cards` has each card's own counters.
struct CardStatus {
    long long bytes = 0;      // every byte that arrived on the line
    long long frames = 0;     // accepted + rejected
    long long accepted = 0;   // addressed to a card on this line, checksum good
    long long rejected = 0;   // left unanswered as a card would
    long long refused = 0;    // accepted frames whose command the card refused (no answer)
    long long replies = 0;    // answers actually sent
    long long blocks = 0;     // block writes stored
    long long finalized = 0;  // closing commands with the right access code
    std::map<int, CardCounters> cards;
    bool hungUp = false;
    LineSettings line;
    std::string lastRejection;
    std::string lastPayload;
};

// Replaces the file at path in one step, so a reader never sees half of it.
Status<ReplaceFailure> writeStatus(const std::string& path, const CardStatus& status);

}  // namespace glyphfeed
