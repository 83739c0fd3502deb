#include "link_cases.h"

namespace glyphfeed {

using What = ExchangeFailure::What;

const std::vector<ExchangeCase>& exchangeCases()
{
    static const std::vector<ExchangeCase> cases{
        {"Acknowledged", {}, 1000, LinkCommand::Block, std::nullopt, 1, "", 1, 0},
        {"WrongFirstAnswerThenRight", {"--corrupt-replies", "1"}, 1000, LinkCommand::Block, std::nullopt, 2, "", 2, 0},
        {"FourAnswersLost", {"--drop-replies", "4"}, 100, LinkCommand::Block, std::nullopt, 5, "", 5, 0},
        {"FiveAnswersLost", {"--drop-replies", "5"}, 100, LinkCommand::Block, What::NoAnswer, 5, "", 5, 0},
        {"LowercaseAnswers", {"--lowercase"}, 100, LinkCommand::Block, What::WrongAnswer, 5, "07j0004ok", 5, 0},
        {"LateAnswerWithinTimeout", {"--reply-delay", "300"}, 1000, LinkCommand::Block, std::nullopt, 1, "", 1, 0},
        {"AnswerLaterThanEveryAttempt", {"--reply-delay", "3000"}, 100, LinkCommand::Block, What::NoAnswer, 5, "", 5,
         0},
        {"OtherCardNumber", {"--card-number", "5"}, 100, LinkCommand::Block, What::NoAnswer, 5, "", 5, 5},
        {"OtherCardType", {"--card-type", "B"}, 100, LinkCommand::Block, What::NoAnswer, 5, "", 5, 5},
        {"Finalize", {}, 1000, LinkCommand::Finalize, std::nullopt, 1, "", 1, 0},
        {"FinalizeWithOtherAccessCode", {"--access-code", "0000000000000000"}, 100, LinkCommand::Finalize,
         What::NoAnswer, 5, "", 5, 0},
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

}  // namespace glyphfeed
