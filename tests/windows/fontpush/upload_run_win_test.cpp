// fontpush's command line on Windows, in this process with blocks a millisecond apart: whole uploads
// through COM ports of the Wine prefix to the emulated card, failures, the stored settings the
// program gives, and stops by the console's control signals.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <regex>
#include <thread>

#include "cardsim_status.h"
#include "console_signals_win.h"
#include "fontpush_cli.h"
#include "library_geometry.h"
#include "output_file.h"
#include "system_error.h"
#include "table_rows.h"
#include "wine_card.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;

constexpr auto kTestPeriod = 1ms;

// The text as a regular expression that matches it alone.
std::string quoted(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([\\^$.|?*+()\[\]{}])"), R"(\$&)");
}

class WindowsUpload : public testing::Test {
protected:
    void startCard(WineCard& target, const std::vector<std::string>& options = {})
    {
        ASSERT_EQ(target.start(options), "");
    }

    // `fontpush --upload` with these arguments and the library's path, the output into files.
    int upload(std::vector<std::string> arguments, StopRequest& stop)
    {
        arguments.insert(arguments.begin(), {"fontpush", "--upload"});
        arguments.push_back(library);
        std::vector<const char*> words;
        for (const std::string& argument : arguments)
            words.push_back(argument.c_str());
        UploadEnvironment environment;
        environment.out = out.stream();
        environment.err = err.stream();
        environment.period = kTestPeriod;
        environment.settings = settings;
        return runUpload(parseFontpushCommand(static_cast<int>(words.size()), words.data()), stop, environment);
    }

    int upload(const std::vector<std::string>& arguments)
    {
        SignalStop stop;
        EXPECT_TRUE(stop.ready()) << stop.failure();
        return upload(arguments, stop);
    }

    std::vector<unsigned char> uploadedPart() const { return {font.begin(), font.begin() + kLibrarySize}; }

    ScratchDirectory folder{"fontpush-win"};
    std::string library = folder.file("hz16.lib");
    std::vector<unsigned char> font = writePatternFile(library, kLibrarySize + 1000, 7);
    StoredSettings settings;  // nothing stored: the defaults, COMn as \\.\COMn
    OutputFile out{folder, "out.txt"};
    OutputFile err{folder, "err.txt"};
    WineCard card;
};

TEST_F(WindowsUpload, OneCardIntoAFileAsUtf8LinesAtEachTenth)
{
    startCard(card);
    EXPECT_EQ(upload({"--port", card.device()}), 0) << err.bytes();

    EXPECT_EQ(card.image(), uploadedPart());
    const CardSimStatus status = card.status();
    EXPECT_EQ(status.number("blocks"), kFontBlockCount);
    EXPECT_EQ(status.number("finalized"), 1);
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_EQ(lines.size(), 10u) << out.bytes();
    // The device named directly is the line's name: \\.\COMn, its backslashes taken as they are.
    const std::string label = quoted(card.device());
    for (std::size_t tenth = 1; tenth <= 9; ++tenth) {
        SCOPED_TRACE(lines[tenth - 1]);
        EXPECT_TRUE(std::regex_match(lines[tenth - 1], std::regex(label + " 卡号 0 \\(1/1\\): +\\d+/511 +" +
                                                                  std::to_string(tenth * 10) + "% 剩余 \\d+:\\d\\d")));
    }
    // UTF-8, whatever the console's code page: 汉字库发送成功!
    EXPECT_EQ(lines.back(), card.device() + " 卡号 0: \xe6\xb1\x89\xe5\xad\x97\xe5\xba\x93\xe5\x8f\x91\xe9\x80\x81"
                                            "\xe6\x88\x90\xe5\x8a\x9f!");
    EXPECT_EQ(err.bytes(), "");
}

TEST_F(WindowsUpload, EveryCardOfABusOnOneLine)
{
    startCard(card, {"--card-number", "0-2"});
    EXPECT_EQ(upload({"--port", card.device(), "--number", "0-2"}), 0) << err.bytes();

    const CardSimStatus status = card.status();
    for (const int number : {0, 1, 2}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(card.image(number), uploadedPart());
        EXPECT_EQ(status.ofCard(number, "finalized"), 1);
    }
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_GE(lines.size(), 3u);
    for (std::size_t number = 0; number < 3; ++number)
        EXPECT_EQ(lines[lines.size() - 3 + number], card.device() + " 卡号 " + std::to_string(number) + ": 汉字库发送成功!");
}

TEST_F(WindowsUpload, TwoLinesSideBySide)
{
    startCard(card);
    WineCard second;
    startCard(second);
    EXPECT_EQ(upload({"--port", card.device(), "--port", second.device()}), 0) << err.bytes();

    EXPECT_EQ(card.image(), uploadedPart());
    EXPECT_EQ(second.image(), uploadedPart());
    // Each line had passed a tenth before the other passed its last.
    const std::string text = out.bytes();
    std::size_t first[2] = {std::string::npos, std::string::npos};
    std::size_t last[2] = {0, 0};
    const WineCard* lines[2] = {&card, &second};
    for (int i = 0; i < 2; ++i) {
        const std::regex tenth(quoted(lines[i]->device()) + " 卡号 0 \\(1/1\\): ");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), tenth); it != std::sregex_iterator(); ++it) {
            first[i] = std::min(first[i], static_cast<std::size_t>(it->position()));
            last[i] = static_cast<std::size_t>(it->position());
        }
    }
    EXPECT_LT(first[0], last[1]) << text;
    EXPECT_LT(first[1], last[0]) << text;
}

// A silent card costs five attempts of a frame and the reply's timeout: at the fastest rate, a B
// card's, they take the least time.
struct FailureCase {
    const char* name;
    std::vector<std::string> cardOptions;
    const char* reason;
};

const FailureCase kFailureCases[] = {
    {"Silent", {"--card-type", "B", "--silent"},
     "汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试都没有应答; 请检查控制卡的卡号是否为 0, 类型是否为B型卡, "
     "波特率是否为 57600, 以及连线"},
    {"HangsUp", {"--card-type", "B", "--hangup-after", "3"},
     "汉字库发送失败! 第 4 块 (共 511 块): 串口断开了; 请检查连线, 以及串口适配器是否还插着"},
};

class FailedCard : public WindowsUpload, public testing::WithParamInterface<FailureCase> {};

TEST_P(FailedCard, EndsWithStatusOneAndTheReason)
{
    startCard(card, GetParam().cardOptions);
    EXPECT_EQ(upload({"--port", card.device(), "--card-type", "B", "--rate", "57600"}), 1);
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), card.device() + " 卡号 0: " + GetParam().reason);
    EXPECT_EQ(card.status().number("finalized"), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, FailedCard, testing::ValuesIn(kFailureCases), RowName());

// The program gives the stored settings; COMn is \\.\COMn.
TEST_F(WindowsUpload, TheStoredSettingsThatTheProgramGives)
{
    WineCard low(2, 8);
    startCard(low, {"--card-type", "B", "--card-number", "9"});
    const int com = low.comNumber();
    settings.read = [com] { return StoredLinkSettings{LinkSettings{80, com, 57600, 9}, {}, std::nullopt}; };

    EXPECT_EQ(upload({}), 0) << err.bytes();

    EXPECT_EQ(low.image(), uploadedPart());
    EXPECT_EQ(low.status().text("line-rate"), "57600");
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "COM" + std::to_string(com) + " \\\\.\\COM" + std::to_string(com) + " 卡号 9: 汉字库发送成功!");
}

TEST_F(WindowsUpload, AMissingComPortIsReportedWithoutAPortMap)
{
    settings.read = [] {
        StoredLinkSettings stored;
        stored.portMap.fill("\\\\.\\COM251");
        return stored;
    };
    EXPECT_EQ(upload({"--port", "COM3"}), 3);
    EXPECT_EQ(err.bytes(), "fontpush: COM3: 无法打开 \\\\.\\COM251: " + systemErrorText(ERROR_FILE_NOT_FOUND) +
                               "\r\nfontpush: fontpush --list-ports 列出本机的串口\r\n");
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("COM3 \\\\.\\COM251 卡号 0: 汉字库发送失败! 无法打开 \\\\.\\COM251: ", 0), 0u) << lines.back();
}

// What the console's control signals do to an upload. Wine delivers only Ctrl+C to a console's
// processes (the program's tests send it that way); here the handler is given each signal as the
// system would give it, on a thread of its own.
struct SignalCase {
    const char* name;
    DWORD signal;
    int status;
    const char* cause;
    bool holdsTheProcess;  // the system ends the process once the handler returns
};

const SignalCase kSignalCases[] = {
    {"CtrlC", CTRL_C_EVENT, 130, "Ctrl+C", false},
    {"CtrlBreak", CTRL_BREAK_EVENT, 130, "Ctrl+Break", false},
    {"ConsoleClosed", CTRL_CLOSE_EVENT, 129, "关闭控制台的请求", true},
    {"LogOff", CTRL_LOGOFF_EVENT, 129, "注销的请求", true},
};

class ConsoleSignalStop : public WindowsUpload, public testing::WithParamInterface<SignalCase> {};

TEST_P(ConsoleSignalStop, EndsAtOnceWithoutTheClosingCommand)
{
    const SignalCase& row = GetParam();
    startCard(card);
    std::atomic<bool> handlerReturned{false};
    std::thread system;
    int status = 0;
    {
        SignalStop stop;
        ASSERT_TRUE(stop.ready()) << stop.failure();
        system = std::thread([&] {
            card.waitForStatus([](const CardSimStatus& seen) { return seen.number("blocks") >= 20; }, 10s);
            EXPECT_TRUE(onConsoleSignal(row.signal));
            handlerReturned = true;
        });
        status = upload({"--port", card.device(), "--number", "0,1"}, stop);
        // Ports released, results written: only now may a closing console end the process.
        EXPECT_EQ(handlerReturned.load(), !row.holdsTheProcess);
    }
    system.join();

    EXPECT_EQ(status, row.status);
    const CardSimStatus seen = card.status();
    EXPECT_EQ(seen.number("finalized"), 0);
    EXPECT_LT(seen.number("blocks"), kFontBlockCount);
    EXPECT_EQ(err.bytes(), std::string("fontpush: 收到 ") + row.cause + ", 全部发送已停止, 串口已释放, 没有发送结束命令\r\n");
    const std::vector<std::string> lines = windowsLines(out.bytes());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                 std::regex(quoted(card.device()) + " 卡号 0: 已中断, 已发送 \\d+ 块, 未发送结束命令")))
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), card.device() + " 卡号 1: 已中断, 未发送");
}

INSTANTIATE_TEST_SUITE_P(Signals, ConsoleSignalStop, testing::ValuesIn(kSignalCases), RowName());

TEST(ConsoleSignals, GoToTheSystemWhenNoUploadTakesThem)
{
    EXPECT_FALSE(onConsoleSignal(CTRL_C_EVENT));
}

}  // namespace

}  // namespace glyphfeed
