#include "card_options.h"

#include "access_code.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <getopt.h>

namespace {

enum OptionId {
    kLink = 1000,
    kImage,
    kStatus,
    kCardType,
    kCardNumber,
    kAccessCode,
    kSilent,
    kDropReplies,
    kCorruptReplies,
    kLowercase,
    kReplyDelay,
    kHangupAfter,
    kJunkAfterReply,
    kSplitReply,
    kOverlongReply,
    kStrayXoff,
    kTwoStopBits,
    kPace,
    kHoldLine,
    kHelp,
    kVersion,
};

const option kLongOptions[] = {
    {"link", required_argument, nullptr, kLink},
    {"image", required_argument, nullptr, kImage},
    {"status", required_argument, nullptr, kStatus},
    {"card-type", required_argument, nullptr, kCardType},
    {"card-number", required_argument, nullptr, kCardNumber},
    {"access-code", required_argument, nullptr, kAccessCode},
    {"silent", no_argument, nullptr, kSilent},
    {"drop-replies", required_argument, nullptr, kDropReplies},
    {"corrupt-replies", required_argument, nullptr, kCorruptReplies},
    {"lowercase", no_argument, nullptr, kLowercase},
    {"reply-delay", required_argument, nullptr, kReplyDelay},
    {"hangup-after", required_argument, nullptr, kHangupAfter},
    {"junk-after-reply", required_argument, nullptr, kJunkAfterReply},
    {"split-reply", required_argument, nullptr, kSplitReply},
    {"overlong-reply", required_argument, nullptr, kOverlongReply},
    {"stray-xoff", required_argument, nullptr, kStrayXoff},
    {"two-stop-bits", no_argument, nullptr, kTwoStopBits},
    {"pace", required_argument, nullptr, kPace},
    {"hold-line", no_argument, nullptr, kHoldLine},
    {"help", no_argument, nullptr, kHelp},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

bool parseNumber(const char* text, int low, int high, int& value)
{
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0' || number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

} // namespace

const char* usageText()
{
    return "Usage: cardsim [options]\n"
           "Behaves like an LED control card on a pseudo-terminal until SIGTERM, SIGINT or SIGHUP.\n"
           "The line starts as the kernel sets up a fresh one (line editing, echo, XON/XOFF on).\n"
           "Prints \"cardsim ready on DEVICE\" once the line is open.\n"
           "\n"
           "  --link PATH           make PATH a symbolic link to the line, removed on exit; PATH must be\n"
           "                        free or a link to a pseudo-terminal (/dev/pts/N) that an earlier\n"
           "                        run left, anything else is refused (exit status 2)\n"
           "  --image PATH          where the card's 523264-byte memory is written when a\n"
           "                        closing command with the right access code arrives; with several\n"
           "                        cards, each card's number goes before the extension of PATH:\n"
           "                        card.bin becomes card-3.bin, image becomes image-3\n"
           "  --status PATH         file kept up to date with counters and the line's settings; with\n"
           "                        card-N-blocks and card-N-finalized for each card N\n"
           "  --card-type TYPE      CardA (64, letter W) or CardB (80, letter V); default CardA\n"
           "  --card-number LIST    the card's number, 0..63, or the numbers of several cards on one\n"
           "                        line (an RS-485 bus) such as 0-3,7; each has its own memory and\n"
           "                        answers only frames addressed to it; default 0\n"
           "  --access-code DIGITS  16 digits the closing command must carry; default the\n"
           "                        build's FONTPUSH_ACCESS_CODE\n"
           "Misbehaviour, for tests (answers and blocks count over all cards on the line):\n"
           "  --silent              accept frames but never answer\n"
           "  --drop-replies N      leave the first N answers unsent\n"
           "  --corrupt-replies N   answer NG instead of OK to the next N frames\n"
           "  --lowercase           answer in lowercase\n"
           "  --reply-delay MS      answer MS milliseconds late\n"
           "  --hangup-after N      acknowledge N blocks, then hang up when the next frame arrives\n"
           "  --junk-after-reply N  send N bytes of line noise right behind every answer, where they\n"
           "                        wait unread until the next request\n"
           "  --split-reply MS      send each answer one character at a time, MS milliseconds apart\n"
           "  --overlong-reply N    let each answer run N characters past its nine (the answer again,\n"
           "                        cut off after N)\n"
           "  --stray-xoff N        send one XOFF byte (0x13) just before the Nth answer, counting from 1\n"
           "  --two-stop-bits       start the line with two stop bits instead of the kernel's one, as\n"
           "                        a program that used it before may have left it (a pseudo-terminal\n"
           "                        keeps 8 data bits and no parity whatever it is asked)\n"
           "  --pace RATE           take as long as a real line at RATE baud (10 bits a character)\n"
           "                        to receive each frame and to send each answer\n"
           "  --hold-line           send XOFF as soon as the line exists: a program that keeps the\n"
           "                        line's XON/XOFF on can then never transmit\n"
           "  --help                show this text\n"
           "  --version             show the version\n";
}

ParseResult parseOptions(int argc, char** argv, CardOptions& options, std::string& message)
{
    options.accessCode = std::string(closingAccessCode());
    optind = 1;
    opterr = 0;
    for (;;) {
        int index = -1;
        const int id = getopt_long(argc, argv, "", kLongOptions, &index);
        if (id == -1)
            break;
        const std::string argument = optarg ? optarg : "";
        bool valid = true;
        switch (id) {
        case kLink:
            options.linkPath = argument;
            break;
        case kImage:
            options.imagePath = argument;
            break;
        case kStatus:
            options.statusPath = argument;
            break;
        case kCardType:
            if (argument == "CardA" || argument == "64")
                options.cardKind = CardKind::CardA;
            else if (argument == "CardB" || argument == "80")
                options.cardKind = CardKind::CardB;
            else
                valid = false;
            break;
        case kCardNumber: {
            const auto numbers = parseCardNumbers(argument);
            valid = numbers.has_value();
            options.cardNumbers = numbers.value_or(CardNumbers());
            break;
        }
        case kAccessCode:
            valid = isAccessCode(argument);
            options.accessCode = argument;
            break;
        case kSilent:
            options.silent = true;
            break;
        case kDropReplies:
            valid = parseNumber(optarg, 0, INT_MAX, options.dropReplies);
            break;
        case kCorruptReplies:
            valid = parseNumber(optarg, 0, INT_MAX, options.corruptReplies);
            break;
        case kLowercase:
            options.lowercase = true;
            break;
        case kReplyDelay:
            valid = parseNumber(optarg, 0, 600'000, options.replyDelayMs);
            break;
        case kHangupAfter:
            valid = parseNumber(optarg, 0, INT_MAX, options.hangupAfterBlocks);
            break;
        case kTwoStopBits:
            options.twoStopBits = true;
            break;
        case kJunkAfterReply:
            valid = parseNumber(optarg, 0, 4096, options.junkAfterReply);
            break;
        case kSplitReply:
            valid = parseNumber(optarg, 0, 600'000, options.splitReplyMs);
            break;
        case kOverlongReply:
            valid = parseNumber(optarg, 0, 4096, options.overlongReply);
            break;
        case kStrayXoff:
            valid = parseNumber(optarg, 1, INT_MAX, options.strayXoffBefore);
            break;
        case kPace:
            valid = parseNumber(optarg, 50, 4'000'000, options.paceRate);
            break;
        case kHoldLine:
            options.holdLine = true;
            break;
        case kHelp:
            return ParseResult::Help;
        case kVersion:
            return ParseResult::Version;
        default:
            message = "unknown option or missing value: " + std::string(argv[optind - 1]);
            return ParseResult::Error;
        }
        if (!valid) {
            message = "bad value for --" + std::string(kLongOptions[index].name) + ": \"" + argument + "\"";
            return ParseResult::Error;
        }
    }
    if (optind < argc) {
        message = "unexpected argument: " + std::string(argv[optind]);
        return ParseResult::Error;
    }
    return ParseResult::Run;
}
