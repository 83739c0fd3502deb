#include "link_cases.h"

using Outcome = FontLink::Exchange::Outcome;

const std::vector<ExchangeCase>& exchangeCases()
{
    static const std::vector<ExchangeCase> cases{
        {"Acknowledged", {}, 1000, LinkCommand::Block, true, 1, 0, Outcome::Accepted, "1 attempt, acknowledged"},
        {"WrongFirstAnswerThenRight", {"--corrupt-replies", "1"}, 1000, LinkCommand::Block, true, 2, 0,
         Outcome::Accepted, "2 attempts, acknowledged"},
        {"FourAnswersLost", {"--drop-replies", "4"}, 100, LinkCommand::Block, true, 5, 0, Outcome::Accepted,
         "5 attempts, acknowledged"},
        {"FiveAnswersLost", {"--drop-replies", "5"}, 100, LinkCommand::Block, false, 5, 0, Outcome::NoAnswer,
         "5 attempts, no answer"},
        {"LowercaseAnswers", {"--lowercase"}, 100, LinkCommand::Block, false, 5, 0, Outcome::WrongAnswer,
         "5 attempts, last answer \"07j0004ok\""},
        {"LateAnswerWithinTimeout", {"--reply-delay", "300"}, 1000, LinkCommand::Block, true, 1, 0, Outcome::Accepted,
         "1 attempt, acknowledged"},
        {"AnswerLaterThanEveryAttempt", {"--reply-delay", "3000"}, 100, LinkCommand::Block, false, 5, 0,
         Outcome::NoAnswer, "5 attempts, no answer"},
        {"OtherCardNumber", {"--card-number", "5"}, 100, LinkCommand::Block, false, 5, 5, Outcome::NoAnswer,
         "5 attempts, no answer"},
        {"OtherCardType", {"--card-type", "CardB"}, 100, LinkCommand::Block, false, 5, 5, Outcome::NoAnswer,
         "5 attempts, no answer"},
        {"Finalize", {}, 1000, LinkCommand::Finalize, true, 1, 0, Outcome::Accepted, "1 attempt, acknowledged"},
        {"FinalizeWithOtherAccessCode", {"--access-code", "0000000000000000"}, 100, LinkCommand::Finalize, false, 5,
         0, Outcome::NoAnswer, "5 attempts, no answer"},
    };
    return cases;
}

// Each exchange must clear what the line still holds before it sends, and read the nine characters
// however they come, so that every exchange succeeds at its first attempt.
const std::vector<UntidyAnswerCase>& untidyAnswerCases()
{
    static const std::vector<UntidyAnswerCase> cases{
        {"NoiseBehindEachAnswer", {"--junk-after-reply", "5"}},
        {"AnswerInSingleCharacters", {"--split-reply", "15"}},
        {"AnswerRunsPastItsNineCharacters", {"--overlong-reply", "4"}},
        {"AnswerSentTwice", {"--overlong-reply", "9"}},
    };
    return cases;
}

// The card's line starts as a fresh one or as an earlier program left it; the link must set it up
// either way.
const std::vector<LineLeftCase>& lineLeftCases()
{
    static const std::vector<LineLeftCase> cases{
        {"FreshFromTheKernel", {}, "8N1"},
        {"WithTwoStopBits", {"--two-stop-bits"}, "8N2"},
    };
    return cases;
}

void PrintTo(const ExchangeCase& row, std::ostream* out)
{
    *out << row.name;
}

void PrintTo(const UntidyAnswerCase& row, std::ostream* out)
{
    *out << row.name;
}

void PrintTo(const LineLeftCase& row, std::ostream* out)
{
    *out << row.name;
}
