#pragma once

#include "card_kind.h"
#include "card_numbers.h"
#include "option_parser.h"

#include <string>

namespace glyphfeed {

struct CardOptions {
    std::string linkPath;
    std::string imagePath;
    std::string statusPath;
    CardKind cardKind = CardKind::CardA;
    CardNumbers cardNumbers = CardNumbers().set(0);
    std::string accessCode;
    bool silent = false;
    int dropReplies = 0;
    int corruptReplies = 0;
    bool lowercase = false;
    int replyDelayMs = 0;
    int junkAfterReply = 0;
    int splitReplyMs = 0;
    int overlongReply = 0;
    int strayXoffBefore = 0;
    int hangupAfterBlocks = -1;
    bool twoStopBits = false;
    int paceRate = 0;
    bool holdLine = false;
};

// cardsim's command line: the options read, and whether the card is to run at all.
struct CardCommandLine {
    ParsedCommandLine parsed;
    CardOptions options;
};

CardCommandLine parseCardOptions(int argc, const char* const* argv);

// cardsim's options and help, for answer.
const ProgramDeclaration& cardsimProgram();

}  // namespace glyphfeed
