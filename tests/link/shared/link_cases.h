#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "font_link.h"
#include "table_rows.h"

namespace glyphfeed {

// The rows of the link's tables against the emulated card, run by the Linux tests and by the Windows
// tests under Wine alike: each row names cardsim's options and what the link must make of them.

enum class LinkCommand { Block, Finalize };

// One exchange of a block or of the closing command with a card that answers the row's way.
struct ExchangeCase {
    const char* name;
    std::vector<std::string> cardOptions;
    int readTimeoutMs;
    LinkCommand command;
    std::optional<ExchangeFailure::What> failure;  // none: acknowledged
    int attempts;
    const char* lastAnswer;  // of a failed exchange
    long long frames;        // what the card received
    long long rejected;      // of those, how many were not for it
};

const std::vector<ExchangeCase>& exchangeCases();

// A card whose every answer is right but untidy on the line.
struct UntidyAnswerCase {
    const char* name;
    std::vector<std::string> cardOptions;
};

const std::vector<UntidyAnswerCase>& untidyAnswerCases();

// The line as the link finds it before it opens.
struct LineLeftCase {
    const char* name;
    std::vector<std::string> cardOptions;
    const char* format; // its data bits, parity and stop bits, "8N1"
};

const std::vector<LineLeftCase>& lineLeftCases();

}  // namespace glyphfeed
