/*
 * Parses fontpush's command line into a FontpushCommand and checks an upload's card type against
 * its rate and card numbers. parseFontpushCommand passes program()'s declaration to
 * parseCommandLine, which hands each word to a Reader. The Reader records the single action, the
 * file and the upload settings. finish then applies the rules that need every word: upload
 * settings only with --upload, and no file with --list-ports or --map. cardLimitMistake is a
 * separate check that needs the stored settings, and answerFontpushCommand turns help, version and
 * refusals into exit statuses with the same declaration.
 */
#include "fontpush_options.h"

#include "card_values.h"
#include "device_error.h"
#include "system_words.h"
#include "fontpush_messages.h"
#include "serial_devices.h"

namespace glyphfeed {

namespace {

using Action = FontpushCommand::Action;
// The declaration gives each option one of these ids, and Reader switches on them. The ids take()
// does not name (kPort, kCardType, kRate and kNumber) all reach setting(), whose default case is
// kNumber.
enum OptionId { kUpload, kPort, kCardType, kRate, kNumber, kAllowShort, kListPorts, kMap };

// Built from the same bounds that comNumberOf accepts, so the help text and the check always
// agree.
std::string comRange()
{
    return "COM" + std::to_string(kFirstComPort) + "-COM" + std::to_string(kLastComPort);
}

// Any kind other than CardA is named as the B card.
std::string cardKindName(CardKind kind)
{
    return kind == CardKind::CardA ? "A型卡" : "B型卡";
}

// Built on the first call and kept as a function-local static. Parsing and the answers to help,
// version and refusals all use this one declaration, so its option ids must match the Reader's
// switches.
const ProgramDeclaration& program()
{
    // The help strings are built from the helpers the checks use (comRange, rateChoices,
    // fastestRate, cardNumberCount), so each limit is stated in one place. The port-map note is
    // left out of --port's help when noPortMapReason gives a reason.
    static const ProgramDeclaration declaration{
        "fontpush",
        "用法: fontpush [文件]\n"
        "      fontpush --upload [--port 串口]... [--card-type A|B] [--rate 波特率] [--number 卡号]\n"
        "                        [" + std::string(kAllowShortOption) + "] [文件]\n"
        "      fontpush --list-ports\n"
        "      fontpush --map COMn=设备\n"
        "      fontpush --help | --version\n"
        "\n"
        "把汉字库文件 (默认为当前文件夹中的 " + std::string(kFontLibraryFileName) + ") 经串口发送到显示屏控制卡.\n"
        "不带选项时打开窗口: \"设置...\"选择控制卡类型,串口,波特率和卡号, \"发送\"开始发送.\n" +
            settingsPlaceHelp(),
        {
            {kUpload, "--upload", "", "不开窗口, 在终端里发送 (不需要图形界面)"},
            {kPort, "--port", "串口",
             comRange() + (noPortMapReason() ? "" : " (经 [Ports] 映射)") + " 或设备路径, 如 " + exampleComDevice() +
                 ";\n可给多次, 各条线路同时发送",
             true},
            {kCardType, "--card-type", "A|B", "控制卡类型: " + cardKindName(CardKind::CardA) + "或" +
                                                  cardKindName(CardKind::CardB)},
            {kRate, "--rate", "波特率",
             rateChoices() + "; " + cardKindName(CardKind::CardA) + "最高 " +
                 std::to_string(fastestRate(CardKind::CardA))},
            {kNumber, "--number", "卡号",
             "线路上的卡号 (" + cardNumberRange() + ", " + cardKindName(CardKind::CardB) + " 0-" +
                 std::to_string(cardNumberCount(CardKind::CardB) - 1) +
                 "), 如 3 或 0-3,7;\n同一线路上的卡依次发送"},
            {kAllowShort, kAllowShortOption, "",
             "文件不足 " + std::to_string(kLibrarySize) + " 字节时照样发送, 缺少的部分补零\n(控制卡中这部分原有的字模会被抹去)"},
            {kListPorts, "--list-ports", "", "列出 " + comRange() + " 对应的设备及其能否打开, 以及本机其他串口设备"},
            {kMap, "--map", "COMn=设备", mapHelp()},
        },
        "未给出的设置取自保存的设置, 给出的只用于这一次.\n"
        "每块之间至少间隔 100 毫秒, 511 块发完后发送结束命令.\n"
        "在终端上每个串口一行进度; 输出不是终端时, 每到十分之一写一行.\n"
        "最后每张卡一行结果: \"汉字库发送成功!\" 或 \"汉字库发送失败!\" 及原因.\n" +
            std::string(stopHelp()) + "立即停止全部发送, 释放串口, 不发送结束命令.\n"
        "\n"
        "退出状态 (--upload):\n"
        "  0    全部发送成功\n"
        "  1    有卡发送失败 (无应答, 应答错误, 串口断开)\n"
        "  2    选项或选项的值有误, 或保存的设置无效 (什么也不发送)\n"
        "  3    有串口打不开 (原因写在标准错误上); 其他线路照常发送\n"
        "  4    汉字库文件不存在, 为空, 读不出或正在写入, 或不足 " + std::to_string(kLibrarySize) + " 字节\n"
        "       而没有 " + kAllowShortOption + " (什么也不发送)\n" +
            stopStatusHelp() +
        "  有多种情况时取其中最大的值.\n"
        "退出状态 (--map): 0 已保存, 1 设置文件写不进, 2 值有误.\n",
        Foreign::PassToQt,
    };
    return declaration;
}

// A Refuse command carries only the mistake; every other field keeps its default.
FontpushCommand refused(Mistake mistake)
{
    FontpushCommand command;
    command.action = Action::Refuse;
    command.mistake = std::move(mistake);
    return command;
}

// A BadValue mistake that names the option, the value as written and why it is refused.
Mistake valueMistake(const char* option, std::string value, std::string reason)
{
    return Mistake{Mistake::Kind::BadValue, option, std::move(value), std::move(reason)};
}

// COM1 to COM8, upper or lower case; 0 for anything else.
int comNumberOf(std::string_view text)
{
    // Only an all-upper or all-lower prefix counts, so "Com3" gives 0. The rest must match a
    // number's decimal text exactly, so "COM03" or a trailing space also gives 0.
    if (text.substr(0, 3) != "COM" && text.substr(0, 3) != "com")
        return 0;
    for (int comNumber = kFirstComPort; comNumber <= kLastComPort; ++comNumber) {
        if (text.substr(3) == std::to_string(comNumber))
            return comNumber;
    }
    return 0;
}

// A COM name is tried before a device path. A path is kept as written, with COM number 0 in place
// of a COM choice; anything else is refused.
std::optional<LinkPort> portChoiceOf(std::string_view text)
{
    if (const int comNumber = comNumberOf(text))
        return LinkPort{comNumber, {}};
    if (isDevicePath(text))
        return LinkPort{0, std::string(text)};
    return std::nullopt;
}

// Splits at the first '='. The left side must be a COM name, and everything after '=' is the
// device, so "COMn=" yields an empty device.
std::optional<LinkPort> assignmentOf(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const int comNumber = comNumberOf(text.substr(0, equals));
    if (comNumber == 0)
        return std::nullopt;
    return LinkPort{comNumber, std::string(text.substr(equals + 1))};
}

// Takes the words of the command line one by one into a command.
class Reader {
public:
    // Called once per word, in command-line order; a returned mistake goes back to
    // parseCommandLine.
    std::optional<Mistake> take(const Word& word)
    {
        // A word that is not an option is the file, and a second such word is refused rather than
        // replacing the first.
        if (!word.option) {
            if (command_.file)
                return unexpectedArgument(word, "只能给一个文件");
            command_.file = word.text;
            return std::nullopt;
        }
        const OptionDeclaration& option = *word.option;
        switch (option.id) {
        case kUpload:
            return choose(Action::Upload, option);
        case kAllowShort:
            // --allow-short counts as an upload setting, so without --upload finish refuses it.
            // Only the first such option is remembered, for the message.
            if (settingGiven_.empty())
                settingGiven_ = option.name;
            command_.allowShort = true;
            return std::nullopt;
        case kListPorts:
            return choose(Action::ListPorts, option);
        case kMap: {
            // --map is refused with noPortMapReason's reason before its value is looked at.
            if (const char* reason = noPortMapReason())
                return badValue(word, reason);
            const auto assignment = assignmentOf(word.text);
            if (!assignment)
                return badValue(word, portAssignmentForm());
            // A path the settings file cannot hold exactly would be stored as another.
            if (const auto problem = portLineProblem(assignment->device))
                return badValue(word, *problem == PortLineProblem::NotUtf8 ? portAssignmentRefusal(*assignment)
                                                                            : portAssignmentForm());
            command_.assignment = *assignment;
            return choose(Action::MapPort, option);
        }
        default:
            if (settingGiven_.empty())
                settingGiven_ = option.name;
            return setting(word);
        }
    }

    // The rules between the options, once all are read.
    FontpushCommand finish(ParsedCommandLine parsed)
    {
        // Help, version and a refusal from the parser take precedence over everything the Reader
        // gathered, including its own rules below.
        switch (parsed.request) {
        case Request::Run:
            break;
        case Request::Help:
        case Request::Version: {
            FontpushCommand answer;
            answer.action = parsed.request == Request::Help ? Action::Help : Action::Version;
            return answer;
        }
        case Request::Refuse:
            return refused(std::move(parsed.mistake));
        }
        // The order matters: an upload setting without --upload is reported before a stray file.
        if (!settingGiven_.empty() && command_.action != Action::Upload)
            return refused(Mistake{Mistake::Kind::OnlyWith, settingGiven_, "--upload", {}});
        // A file is allowed only with the window and --upload; the refusal names the chosen
        // action, for example --map.
        if (command_.file && (command_.action == Action::ListPorts || command_.action == Action::MapPort))
            return refused(Mistake{Mistake::Kind::UnexpectedArgument, *command_.file, {}, actionName_ + " 不带文件"});
        command_.qtOptions = std::move(parsed.forQt);
        return command_;
    }

private:
    // Only one action is allowed per command line. A second one, even a repeat of the same option,
    // is a Conflict naming both it and the action chosen first.
    std::optional<Mistake> choose(Action action, const OptionDeclaration& option)
    {
        if (command_.action != Action::Window)
            return Mistake{Mistake::Kind::Conflict, option.name, actionName_, {}};
        command_.action = action;
        actionName_ = option.name;
        return std::nullopt;
    }

    // A later value replaces an earlier one, except --port, which appends one port per occurrence.
    std::optional<Mistake> setting(const Word& word)
    {
        UploadRequest& upload = command_.upload;
        switch (word.option->id) {
        case kPort: {
            const auto port = portChoiceOf(word.text);
            if (!port)
                return badValue(word, "应为 " + comRange() + " 或设备路径 (如 " + exampleComDevice() + ")");
            upload.ports.push_back(*port);
            return std::nullopt;
        }
        case kCardType: {
            const auto kind = cardKindOption(word.text);
            if (!kind)
                return badValue(word, kind.failure());
            // The type is stored as its integer code, the same form as the stored setting it is
            // later weighed against in cardLimitMistake.
            upload.cardType = static_cast<int>(*kind);
            return std::nullopt;
        }
        case kRate: {
            const auto rate = rateOption(word.text);
            if (!rate)
                return badValue(word, rate.failure());
            upload.baudRate = *rate;
            return std::nullopt;
        }
        default: {
            const auto numbers = cardNumbersOption(word.text);
            if (!numbers)
                return badValue(word, numbers.failure());
            upload.cardNumbers = listCardNumbers(*numbers);
            // The text as written is kept so that a limit refusal can quote the user's own list.
            command_.cardNumbersGiven = word.text;
            return std::nullopt;
        }
        }
    }

    FontpushCommand command_;
    // The option name of the chosen action, used for Conflict and for the no-file refusal; it
    // stays empty while the action is Window.
    std::string actionName_;
    // An upload setting that is the first option on the line still gets remembered here, even if
    // --upload comes later.
    std::string settingGiven_;  // the first option of an upload's settings given, for OnlyWith
};

}  // namespace

// The option rules and the rules between options are applied here; nothing is checked against
// stored settings yet.
FontpushCommand parseFontpushCommand(int argc, const char* const* argv)
{
    Reader reader;
    ParsedCommandLine parsed =
        parseCommandLine(argc, argv, program(), [&reader](const Word& word) { return reader.take(word); });
    return reader.finish(std::move(parsed));
}

// The rate is checked first, then the card numbers, and only the first mistake found comes back.
std::optional<Mistake> cardLimitMistake(const FontpushCommand& command, const LinkSettings& stored)
{
    const UploadRequest& upload = command.upload;
    // A type given on the command line wins over the stored one. An unknown code gives no mistake
    // here.
    const auto kind = cardKindOfCode(upload.cardType.value_or(stored.cardType));
    if (!kind)
        return std::nullopt;  // an invalid stored type is the plan's to report
    const std::string card = cardKindName(*kind);
    const std::string letter = *kind == CardKind::CardA ? "A" : "B";
    const std::string typeStored = upload.cardType ? "" : " (控制卡类型取自保存的设置)";

    const int rate = upload.baudRate.value_or(stored.baudRate);
    // A rate is refused only if the type or the rate came from the command line, the rate is a
    // known link rate, and it exceeds the type's limit. A stored rate over the limit, reached
    // through --card-type alone, is blamed on --card-type with a hint to add --rate.
    if ((upload.cardType || upload.baudRate) && isLinkRate(rate) && rate > fastestRate(*kind)) {
        const std::string limit = card + "的波特率最高为 " + std::to_string(fastestRate(*kind));
        if (upload.baudRate)
            return valueMistake("--rate", std::to_string(rate), limit + typeStored);
        return valueMistake("--card-type", letter,
                            limit + ", 保存的波特率为 " + std::to_string(rate) + ", 请同时用 --rate 指定");
    }

    // With --number, every given number is checked against the type's count. Without it, a stored
    // number is refused only when --card-type was given and the number is inside kCardNumberCount
    // but beyond this type's range.
    const int count = cardNumberCount(*kind);
    const std::string numbers = card + "的卡号为 0-" + std::to_string(count - 1);
    if (upload.cardNumbers) {
        for (const int number : *upload.cardNumbers) {
            if (number >= count) {
                return valueMistake("--number", command.cardNumbersGiven,
                                    numbers + ", " + std::to_string(number) + " 超出" + typeStored);
            }
        }
    } else if (upload.cardType && stored.cardNumber >= count && stored.cardNumber < kCardNumberCount) {
        return valueMistake("--card-type", letter,
                            numbers + ", 保存的卡号为 " + std::to_string(stored.cardNumber) + ", 请同时用 --number 指定");
    }
    return std::nullopt;
}

// The mistake line carries the program's name taken from the declaration.
std::string fontpushMistakeLine(const Mistake& mistake)
{
    return mistakeLine(program().name, mistake);
}

// Help and version are answered from a fresh request built from the action, because the parsed
// request was not kept; Refuse passes on the stored mistake.
std::optional<int> answerFontpushCommand(const FontpushCommand& command)
{
    switch (command.action) {
    case Action::Help:
        return answer({Request::Help, {}, {}}, program());
    case Action::Version:
        return answer({Request::Version, {}, {}}, program());
    case Action::Refuse:
        return refuse(program(), command.mistake);
    default:
        return std::nullopt;
    }
}

}  // namespace glyphfeed
