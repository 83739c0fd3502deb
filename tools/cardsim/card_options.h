#pragma once

#include "card_kind.h"
#include "card_numbers.h"

#include <string>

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

enum class ParseResult { Run, Help, Version, Error };

// Fills `options` from the command line; on Error `message` says what was wrong.
ParseResult parseOptions(int argc, char** argv, CardOptions& options, std::string& message);
const char* usageText();
