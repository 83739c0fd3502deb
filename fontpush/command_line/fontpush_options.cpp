#include "fontpush_options.h"
#include "card_kind.h"

#include <cstdio>
#include <string_view>

#include "card_number_list.h"
#include "command_line.h"
#include "link_parameters.h"
#include "upload_messages.h"

namespace {

const cli::ProgramTexts kTexts = {
    "fontpush",
    "用法: fontpush [文件]\n"
    "      fontpush --upload [--port 串口]... [--card-type A|B] [--rate 波特率] [--number 卡号] [文件]\n"
    "      fontpush --list-ports\n"
    "      fontpush --map COMn=设备\n"
    "      fontpush --help | --version\n"
    "\n"
    "把汉字库文件 (默认为当前文件夹中的 hz16.lib) 经串口发送到显示屏控制卡.\n"
    "不带选项时打开窗口: \"设置...\"选择控制卡类型,串口,波特率和卡号, \"发送\"开始发送.\n"
    "设置保存在 ~/.config/Taviq/GlyphFeed1.conf.\n"
    "\n"
    "选项:\n"
    "  --upload           不开窗口, 在终端里发送 (不需要图形界面)\n"
    "  --port 串口        COM1-COM8 (经 [Ports] 映射) 或设备路径, 如 /dev/ttyUSB0;\n"
    "                     可给多次, 各条线路同时发送\n"
    "  --card-type A|B    控制卡类型: A型卡或B型卡\n"
    "  --rate 波特率      9600, 14400, 28800, 38400 或 57600\n"
    "  --number 卡号      线路上的卡号 (0-63), 如 3 或 0-3,7; 同一线路上的卡依次发送\n"
    "  --list-ports       列出 COM1-COM8 对应的设备及其能否打开, 以及本机其他串口设备\n"
    "  --map COMn=设备    在 [Ports] 中设定 COMn 对应的设备; 设备为空时删除该项\n"
    "  --help             显示本帮助并退出\n"
    "  --version          显示版本并退出\n"
    "\n"
    "未给出的设置取自保存的设置, 给出的只用于这一次.\n"
    "每块之间至少间隔 100 毫秒, 511 块发完后发送结束命令.\n"
    "在终端上每个串口一行进度; 输出不是终端时, 每到十分之一写一行.\n"
    "最后每张卡一行结果: \"汉字库发送成功!\" 或 \"汉字库发送失败!\" 及原因.\n"
    "Ctrl+C (SIGINT), SIGTERM 或终端断开 (SIGHUP) 立即停止全部发送, 释放串口, 不发送结束命令.\n"
    "\n"
    "退出状态 (--upload):\n"
    "  0    全部发送成功\n"
    "  1    有卡发送失败 (无应答, 应答错误, 串口断开)\n"
    "  2    选项或选项的值有误, 或保存的设置无效 (什么也不发送)\n"
    "  3    有串口打不开 (原因写在标准错误上); 其他线路照常发送\n"
    "  4    汉字库文件不存在, 为空或读不出 (什么也不发送)\n"
    "  130  被 Ctrl+C (SIGINT) 停止; 143 被 SIGTERM 停止; 129 终端断开 (SIGHUP)\n"
    "  有多种情况时取其中最大的值.\n"
    "退出状态 (--map): 0 已保存, 1 设置文件写不进, 2 值有误.\n",
    "用 fontpush --help 查看用法\n",
    "未知选项",
};

using Action = FontpushCommand::Action;

FontpushCommand refuse(std::string reason)
{
    FontpushCommand command;
    command.action = Action::Refuse;
    command.refusal = std::move(reason);
    return command;
}

// COM1 to COM8, upper or lower case; 0 for anything else.
int comNumberOf(std::string_view text)
{
    if (text.size() != 4 || (text.substr(0, 3) != "COM" && text.substr(0, 3) != "com"))
        return 0;
    const char digit = text[3];
    return digit >= '1' && digit <= '8' ? digit - '0' : 0;
}

std::optional<LinkPort> portChoiceOf(std::string_view text)
{
    if (const int comNumber = comNumberOf(text))
        return LinkPort{comNumber, {}};
    if (isDevicePath(text))
        return LinkPort{0, std::string(text)};
    return std::nullopt;
}

std::optional<int> cardTypeOf(std::string_view text)
{
    if (text == "A" || text == "a")
        return static_cast<int>(CardKind::CardA);
    if (text == "B" || text == "b")
        return static_cast<int>(CardKind::CardB);
    return std::nullopt;
}

std::optional<int> rateOf(std::string_view text)
{
    for (const int rate : kLinkRates) {
        if (text == std::to_string(rate))
            return rate;
    }
    return std::nullopt;
}

std::optional<LinkPort> assignmentOf(std::string_view text)
{
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        return std::nullopt;
    const int comNumber = comNumberOf(text.substr(0, equals));
    const std::string_view device = text.substr(equals + 1);
    if (comNumber == 0 || (!device.empty() && !isDevicePath(device)))
        return std::nullopt;
    return LinkPort{comNumber, std::string(device)};
}

bool takesValue(std::string_view name)
{
    return name == "--port" || name == "--card-type" || name == "--rate" || name == "--number" || name == "--map";
}

bool isUploadSetting(std::string_view name)
{
    return name == "--port" || name == "--card-type" || name == "--rate" || name == "--number";
}

class Parser {
public:
    FontpushCommand parse(int argc, const char* const* argv)
    {
        bool optionsEnded = false;
        for (int i = 1; i < argc; ++i) {
            const std::string_view arg = argv[i];
            if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
                if (command_.file)
                    return refuse("只能给一个文件, 多了 " + std::string(arg));
                command_.file = std::string(arg);
                continue;
            }
            if (arg == "--") {
                optionsEnded = true;
                continue;
            }
            if (arg == "--help" || arg == "--version") {
                FontpushCommand answer;
                answer.action = arg == "--help" ? Action::Help : Action::Version;
                return answer;
            }
            const std::size_t equals = arg.find('=');
            const std::string_view name = arg.substr(0, equals);
            if (name == "--upload" || name == "--list-ports") {
                if (equals != std::string_view::npos)
                    return refuse("选项 " + std::string(name) + " 不带值");
                if (!choose(name == "--upload" ? Action::Upload : Action::ListPorts, name))
                    return command_;
                continue;
            }
            if (!takesValue(name))
                return unknown(arg);
            std::string_view value;
            if (equals != std::string_view::npos) {
                value = arg.substr(equals + 1);
            } else if (i + 1 < argc) {
                value = argv[++i];
            } else {
                return refuse("选项 " + std::string(name) + " 需要一个值");
            }
            if (!take(name, value))
                return command_;
        }
        return finish();
    }

private:
    static FontpushCommand unknown(std::string_view option)
    {
        return refuse(std::string(kTexts.unknownOption) + " " + std::string(option));
    }

    bool fail(std::string reason)
    {
        command_ = refuse(std::move(reason));
        return false;
    }

    bool choose(Action action, std::string_view name)
    {
        if (command_.action != Action::Window)
            return fail(std::string(name) + " 不能与 " + actionName_ + " 同时使用");
        command_.action = action;
        actionName_ = std::string(name);
        return true;
    }

    bool once(std::string_view name)
    {
        for (const std::string& seen : seen_) {
            if (seen == name)
                return fail("选项 " + std::string(name) + " 只能给一次");
        }
        seen_.emplace_back(name);
        return true;
    }

    bool take(std::string_view name, std::string_view value)
    {
        const auto badValue = [&](const char* expected) {
            return fail("选项 " + std::string(name) + " 的值 \"" + std::string(value) + "\" 无效: " + expected);
        };
        if (isUploadSetting(name))
            settingGiven_ = std::string(name);
        if (name == "--port") {
            const auto port = portChoiceOf(value);
            if (!port)
                return badValue("应为 COM1-COM8 或设备路径 (如 /dev/ttyUSB0)");
            command_.upload.ports.push_back(*port);
            return true;
        }
        if (!once(name))
            return false;
        if (name == "--card-type") {
            command_.upload.cardType = cardTypeOf(value);
            return command_.upload.cardType || badValue("应为 A 或 B");
        }
        if (name == "--rate") {
            command_.upload.baudRate = rateOf(value);
            return command_.upload.baudRate || badValue("应为 9600, 14400, 28800, 38400 或 57600");
        }
        if (name == "--number") {
            std::string reason;
            command_.upload.cardNumbers = parseCardNumberList(value, reason);
            return command_.upload.cardNumbers || badValue(reason.c_str());
        }
        const auto assignment = assignmentOf(value);
        if (!assignment)
            return badValue(kPortAssignmentForm);
        command_.assignment = *assignment;
        return choose(Action::MapPort, name);
    }

    FontpushCommand finish()
    {
        if (!settingGiven_.empty() && command_.action != Action::Upload)
            return refuse("选项 " + settingGiven_ + " 只用于 --upload");
        if (command_.file && (command_.action == Action::ListPorts || command_.action == Action::MapPort))
            return refuse(actionName_ + " 不带文件, 多了 " + *command_.file);
        return command_;
    }

    FontpushCommand command_;
    std::string actionName_;
    std::string settingGiven_;
    std::vector<std::string> seen_;
};

}  // namespace

FontpushCommand parseFontpushCommand(int argc, const char* const* argv)
{
    return Parser().parse(argc, argv);
}

std::optional<int> answerFontpushCommand(const FontpushCommand& command)
{
    switch (command.action) {
    case Action::Help:
        return cli::answer({cli::Request::Help, {}}, kTexts);
    case Action::Version:
        return cli::answer({cli::Request::Version, {}}, kTexts);
    case Action::Refuse:
        std::fprintf(stderr, "%s: %s\n%s", kTexts.name, command.refusal.c_str(), kTexts.usage);
        return 2;
    default:
        return std::nullopt;
    }
}
