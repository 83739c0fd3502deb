/*
 * Declares cardsim's options with their help text and fills CardOptions from the command line.
 * parseCardOptions first sets the access code to the build's closing code, then passes each word
 * read by the generic parser to take. take stores the value in the matching field, or returns a
 * Mistake with a message for the user. Numeric options go through numberOption, which requires the
 * whole text to be a decimal within the option's bounds.
 */
#include "card_options.h"

#include "access_code.h"
#include "card_values.h"
#include "library_geometry.h"

#include <charconv>
#include <climits>

namespace glyphfeed {

namespace {

// These ids link each entry of the declaration in cardsimProgram to its case in take; an option
// that is declared but has no case is accepted and ignored.
enum OptionId {
    kLink,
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
};

// Upper bound for the two millisecond options: 600000 ms is ten minutes.
constexpr int kLongestWaitMs = 600'000;
// Upper bound for the two options that add extra bytes to a reply.
constexpr int kLongestNoise = 4096;

// A whole decimal number from `low` to `high`.
Result<int, std::string> numberOption(std::string_view text, int low, int high)
{
    // The whole text must be a number within range: "12x" leaves end short of the text, and "-1"
    // is below a low bound of 0.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!text.empty() && error == std::errc() && end == text.data() + text.size() && value >= low && value <= high)
        return value;
    // An unbounded option's message states only the lower bound.
    if (high == INT_MAX)
        return "应为不小于 " + std::to_string(low) + " 的整数";
    return "应为 " + std::to_string(low) + " 到 " + std::to_string(high) + " 之间的整数";
}

// On success this writes target and returns no mistake; on failure target keeps its earlier value.
std::optional<Mistake> takeNumber(const Word& word, int low, int high, int& target)
{
    const auto number = numberOption(word.text, low, high);
    if (!number)
        return badValue(word, number.failure());
    target = *number;
    return std::nullopt;
}

std::optional<Mistake> take(const Word& word, CardOptions& options)
{
    // A word without an option is a bare argument, which cardsim never takes.
    if (!word.option)
        return unexpectedArgument(word, "cardsim 只有选项");
    switch (word.option->id) {
    case kLink:
        options.linkPath = word.text;
        break;
    case kImage:
        options.imagePath = word.text;
        break;
    case kStatus:
        options.statusPath = word.text;
        break;
    case kCardType: {
        const auto kind = cardKindOption(word.text);
        if (!kind)
            return badValue(word, kind.failure());
        options.cardKind = *kind;
        break;
    }
    case kCardNumber: {
        const auto numbers = cardNumbersOption(word.text);
        if (!numbers)
            return badValue(word, numbers.failure());
        options.cardNumbers = *numbers;
        break;
    }
    case kAccessCode:
        // The text is stored only when isAccessCode accepts it.
        if (!isAccessCode(word.text))
            return badValue(word, "应为 16 位十进制数字");
        options.accessCode = word.text;
        break;
    case kSilent:
        options.silent = true;
        break;
    case kDropReplies:
        // Counts are limited only by the range of int.
        return takeNumber(word, 0, INT_MAX, options.dropReplies);
    case kCorruptReplies:
        return takeNumber(word, 0, INT_MAX, options.corruptReplies);
    case kLowercase:
        options.lowercase = true;
        break;
    case kReplyDelay:
        return takeNumber(word, 0, kLongestWaitMs, options.replyDelayMs);
    case kHangupAfter:
        return takeNumber(word, 0, INT_MAX, options.hangupAfterBlocks);
    case kJunkAfterReply:
        return takeNumber(word, 0, kLongestNoise, options.junkAfterReply);
    case kSplitReply:
        return takeNumber(word, 0, kLongestWaitMs, options.splitReplyMs);
    case kOverlongReply:
        return takeNumber(word, 0, kLongestNoise, options.overlongReply);
    case kStrayXoff:
        // Starts at 1 because replies are counted from 1, so the default of 0 cannot be given on
        // the command line.
        return takeNumber(word, 1, INT_MAX, options.strayXoffBefore);
    case kTwoStopBits:
        options.twoStopBits = true;
        break;
    case kPace:
        // From 50 to 4000000 baud; at ten bits per character, 9600 baud gives about 1.04 ms per
        // character.
        return takeNumber(word, 50, 4'000'000, options.paceRate);
    case kHoldLine:
        options.holdLine = true;
        break;
    }
    return std::nullopt;
}

}  // namespace

const ProgramDeclaration& cardsimProgram()
{
    // Built once on the first call; the help text takes kLibrarySize and cardNumberRange, so it
    // follows those values.
    static const ProgramDeclaration declaration{
        "cardsim",
        "用法: cardsim [选项]\n"
        "在伪终端上模拟一块 LED 显示屏控制卡, 直到收到 SIGTERM, SIGINT 或 SIGHUP.\n"
        "线路开始时保持内核给新线路的设置 (行编辑, 回显, XON/XOFF 开启).\n"
        "线路建立后输出一行 \"cardsim 已就绪: 设备\".\n",
        {
            {kLink, "--link", "路径",
             "把这个路径设为指向线路的符号链接, 退出时删除; 路径处必须什么也没有,\n"
             "或是以前运行留下的指向伪终端 (/dev/pts/N) 的链接, 否则拒绝 (退出状态 2)"},
            {kImage, "--image", "路径",
             "收到带正确访问码的结束命令时, 把卡的 " + std::to_string(kLibrarySize) +
                 " 字节内存写到这里;\n"
                 "有多张卡时, 卡号加在扩展名之前: card.bin 成为 card-3.bin, image 成为 image-3"},
            {kStatus, "--status", "路径",
             "随时更新的状态文件: 各项计数和线路的设置, 每张卡 N 还有\ncard-N-blocks 和 card-N-finalized"},
            {kCardType, "--card-type", "A|B", "控制卡类型: A 为 A型卡 (64, 字母 W), B 为 B型卡 (80, 字母 V); 默认 A"},
            {kCardNumber, "--card-number", "卡号",
             "卡号 (" + cardNumberRange() + "), 或同一线路 (RS-485 总线) 上几张卡的卡号, 如 0-3,7;\n"
             "每张卡有自己的内存, 只应答发给它的帧; 默认 0"},
            {kAccessCode, "--access-code", "数字", "结束命令必须带的 16 位数字; 默认为构建时的 FONTPUSH_ACCESS_CODE"},
            {kSilent, "--silent", "", "接收帧但从不应答", false,
             "测试用的异常行为 (应答数和块数按线路上的全部卡计算):"},
            {kDropReplies, "--drop-replies", "N", "前 N 个应答不发送"},
            {kCorruptReplies, "--corrupt-replies", "N", "对接下来的 N 个帧应答 NG 而不是 OK"},
            {kLowercase, "--lowercase", "", "用小写字母应答"},
            {kReplyDelay, "--reply-delay", "毫秒", "每个应答推迟这么多毫秒"},
            {kHangupAfter, "--hangup-after", "N", "确认 N 块之后, 在下一帧到来时挂断"},
            {kJunkAfterReply, "--junk-after-reply", "N", "每个应答后面紧跟 N 字节线路噪声, 留到下一次请求时才被读到"},
            {kSplitReply, "--split-reply", "毫秒", "每个应答逐个字符发送, 字符之间相隔这么多毫秒"},
            {kOverlongReply, "--overlong-reply", "N", "每个应答在 9 个字符之后多发 N 个字符 (应答再发一遍, 在 N 个处截断)"},
            {kStrayXoff, "--stray-xoff", "N", "在第 N 个应答 (从 1 数起) 之前发送一个 XOFF 字节 (0x13)"},
            {kTwoStopBits, "--two-stop-bits", "",
             "线路以两个停止位开始, 而不是内核的一个, 像以前用过它的程序留下的那样\n"
             "(伪终端无论怎样设置都保持 8 个数据位, 无校验)"},
            {kPace, "--pace", "波特率", "接收每帧和发送每个应答所用的时间与这个波特率的真实线路相同 (每字符 10 位)"},
            {kHoldLine, "--hold-line", "", "线路一建立就发送 XOFF: 保持 XON/XOFF 开启的程序就永远发不出数据"},
        },
        {},
        Foreign::Refuse,
    };
    return declaration;
}

CardCommandLine parseCardOptions(int argc, const char* const* argv)
{
    CardCommandLine commandLine;
    // Set before parsing so that an --access-code word overrides it.
    commandLine.options.accessCode = std::string(closingAccessCode());
    commandLine.parsed = parseCommandLine(argc, argv, cardsimProgram(), [&commandLine](const Word& word) {
        return take(word, commandLine.options);
    });
    return commandLine;
}

}  // namespace glyphfeed
