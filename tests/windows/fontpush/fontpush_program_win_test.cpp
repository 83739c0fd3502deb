// fontpush.exe as a user runs it under Wine: what it answers without an upload, its exit statuses,
// the link settings it reads from the registry, a stop by Ctrl+C, its output into pipes as UTF-8
// lines, and the list of ports.
#include <gtest/gtest.h>

#include <windows.h>

#include <regex>

#include "cardsim_status.h"
#include "fontpush_exe.h"
#include "library_geometry.h"
#include "output_file.h"
#include "registry_settings.h"
#include "table_rows.h"
#include "test_console.h"
#include "wine_card.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;

std::string quoted(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([\\^$.|?*+()\[\]{}])"), R"(\$&)");
}

// A working folder with hz16.lib, and the user's link settings in the registry as the test writes
// them (none to begin with).
class FontpushProgram : public testing::Test {
protected:
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistrySettingsKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistrySettingsKey); }

    void store(const wchar_t* name, const std::wstring& value)
    {
        HKEY key = nullptr;
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kRegistrySettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        EXPECT_EQ(::RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
        ::RegCloseKey(key);
    }

    std::string run(const std::vector<std::string>& arguments)
    {
        const std::string started = fontpush.start(arguments, work.path().string());
        if (started.empty() && !fontpush.waitForExit(15s))
            return "fontpush did not end";
        return started;
    }

    ScratchDirectory work{"fontpush-program"};
    std::vector<unsigned char> font = writePatternFile(work.file("hz16.lib"), kLibrarySize, 3);
    FontpushExe fontpush;
};

struct AnswerCase {
    const char* name;
    std::vector<std::string> arguments;
    DWORD status;
    const char* out;  // the whole of standard output, or its start when it ends with "..."
    const char* err;  // the whole of standard error
};

const char kWindowNeedsQt[] =
    "fontpush: 这个 fontpush 只有命令行, 窗口要用 Qt 构建的 fontpush; 不开窗口发送字库请用 fontpush --upload\r\n";

const AnswerCase kAnswerCases[] = {
    {"Help", {"--help"}, 0, "用法: fontpush [文件]\r\n...", ""},
    {"Version", {"--version"}, 0, "fontpush (GlyphFeed) 1.1\r\n", ""},
    {"NoAction", {}, 2, "", kWindowNeedsQt},
    {"FileAlone", {"hz16.lib"}, 2, "", kWindowNeedsQt},
    {"Map", {"--map", "COM1=\\\\.\\COM12"}, 2, "",
     "fontpush: 选项 --map 的值 \"COM1=\\\\.\\COM12\" 无效: Windows 上没有 [Ports] 映射, COMn 就是系统的串口 \\\\.\\COMn; "
     "其他串口用 --port 给出, 如 --port \\\\.\\COM12; 请用 fontpush --help 查看用法\r\n"},
    {"LinuxDevice", {"--upload", "--port", "/dev/ttyUSB0"}, 2, "",
     "fontpush: 选项 --port 的值 \"/dev/ttyUSB0\" 无效: 应为 COM1-COM8 或设备路径 (如 \\\\.\\COM12); 请用 fontpush --help "
     "查看用法\r\n"},
    {"BadRate", {"--upload", "--rate", "19200"}, 2, "",
     "fontpush: 选项 --rate 的值 \"19200\" 无效: 应为 9600, 14400, 28800, 38400 或 57600; 请用 fontpush --help "
     "查看用法\r\n"},
    // Windows names a device without regard to case.
    {"SamePortTwice", {"--upload", "--port", "COM3", "--port", "\\\\.\\com3"}, 2, "",
     "fontpush: COM3 和 \\\\.\\com3 是同一个串口 \\\\.\\com3\r\n"},
    {"MissingLibrary", {"--upload", "--port", "\\\\.\\COM251", "none.lib"}, 4, "",
     "fontpush: 找不到汉字库文件! none.lib: ..."},
};

class FontpushAnswers : public FontpushProgram, public testing::WithParamInterface<AnswerCase> {};

bool matches(const std::string& text, const std::string& expected)
{
    const std::string ellipsis = "...";
    if (expected.size() >= 3 && expected.compare(expected.size() - 3, 3, ellipsis) == 0)
        return text.rfind(expected.substr(0, expected.size() - 3), 0) == 0;
    return text == expected;
}

TEST_P(FontpushAnswers, WithTheirExitStatus)
{
    const AnswerCase& row = GetParam();
    ASSERT_EQ(run(row.arguments), "");
    EXPECT_EQ(fontpush.exitCode(), row.status);
    EXPECT_TRUE(matches(fontpush.out(), row.out)) << fontpush.out();
    EXPECT_TRUE(matches(fontpush.err(), row.err)) << fontpush.err();
}

INSTANTIATE_TEST_SUITE_P(Rows, FontpushAnswers, testing::ValuesIn(kAnswerCases), RowName());

TEST_F(FontpushProgram, APortThatCannotBeOpenedGivesStatusThree)
{
    ASSERT_EQ(run({"--upload", "--port", "\\\\.\\COM251"}), "");
    EXPECT_EQ(fontpush.exitCode(), 3u);
    EXPECT_EQ(fontpush.err().rfind("fontpush: 无法打开 \\\\.\\COM251: ", 0), 0u) << fontpush.err();
    const std::vector<std::string> lines = windowsLines(fontpush.out());
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("\\\\.\\COM251 卡号 0: 汉字库发送失败! 无法打开 \\\\.\\COM251: ", 0), 0u) << lines.back();
}

TEST_F(FontpushProgram, WrongAnswersGiveStatusOneWithUtf8LinesIntoThePipe)
{
    WineCard card;
    ASSERT_EQ(card.start({"--corrupt-replies", "5"}), "");
    ASSERT_EQ(run({"--upload", "--port", card.device()}), "");

    EXPECT_EQ(fontpush.exitCode(), 1u);
    const std::vector<std::string> lines = windowsLines(fontpush.out());
    ASSERT_EQ(lines.size(), 1u) << fontpush.out();
    // Standard error gets the failed card's line, as the window writes it.
    EXPECT_EQ(fontpush.err(), "fontpush: " + lines[0] + "\r\n");
    // "汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试", in UTF-8 whatever the code page.
    EXPECT_EQ(lines[0].rfind(card.device() + " 卡号 0: \xe6\xb1\x89\xe5\xad\x97\xe5\xba\x93\xe5\x8f\x91\xe9\x80\x81"
                                             "\xe5\xa4\xb1\xe8\xb4\xa5! 第 1 块 (共 511 块): 5 次尝试, 最后的应答为 "
                                             "\"07J0000NG\"",
                             0),
              0u)
        << lines[0];
    EXPECT_EQ(card.status().number("finalized"), 0);
}

// The settings the registry holds reach the card, and Ctrl+C stops the upload: Wine delivers the
// console's Ctrl+C (GenerateConsoleCtrlEvent) to the processes that share the test's console. (It
// delivers no Ctrl+Break, and a console without a window never closes: the upload tests hand those
// signals to the handler.)
TEST_F(FontpushProgram, RegistrySettingsReachTheCardAndCtrlCStops)
{
    const TestConsole console(100, 30);
    ASSERT_EQ(console.failure(), "");
    WineCard card(2, 8);
    ASSERT_EQ(card.start({"--card-type", "B", "--card-number", "5"}), "");
    store(L"CardType", L"80");
    store(L"CommPort", std::to_wstring(card.comNumber()));
    store(L"BaudRate", L"57600");
    store(L"Number", L"5");

    ASSERT_EQ(fontpush.start({"--upload"}, work.path().string()), "");
    const CardSimStatus begun =
        card.waitForStatus([](const CardSimStatus& status) { return status.number("blocks") >= 3; }, 10s);
    ASSERT_GE(begun.number("blocks"), 3) << fontpush.err();
    EXPECT_EQ(begun.text("line-rate"), "57600");
    ASSERT_TRUE(console.sendCtrlC());
    ASSERT_TRUE(fontpush.waitForExit(10s));

    EXPECT_EQ(fontpush.exitCode(), 130u);
    EXPECT_EQ(fontpush.err(), "fontpush: 收到 Ctrl+C, 全部发送已停止, 串口已释放, 没有发送结束命令\r\n");
    const std::vector<std::string> lines = windowsLines(fontpush.out());
    ASSERT_FALSE(lines.empty());
    const std::string com = "COM" + std::to_string(card.comNumber());
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(com + " " + quoted(card.device()) +
                                                          " 卡号 5: 已中断, 已发送 \\d+ 块, 未发送结束命令")))
        << lines.back();
    const CardSimStatus seen = card.status();
    EXPECT_EQ(seen.number("finalized"), 0);
    EXPECT_LT(seen.number("blocks"), kFontBlockCount);
}

TEST_F(FontpushProgram, ListPortsTellsWhatEachComNumberIs)
{
    WineCard card(2, 8);
    ASSERT_EQ(card.start(), "");
    ASSERT_EQ(run({"--list-ports"}), "");

    EXPECT_EQ(fontpush.exitCode(), 0u);
    const std::vector<std::string> lines = windowsLines(fontpush.out());
    ASSERT_GE(lines.size(), 9u) << fontpush.out();
    EXPECT_TRUE(std::regex_match(lines[0], std::regex("串口 +设备 +状态"))) << lines[0];
    for (std::size_t com = 1; com <= 8; ++com) {
        SCOPED_TRACE(com);
        const std::string name = "COM" + std::to_string(com);
        EXPECT_TRUE(std::regex_match(lines[com], std::regex(name + " +" + quoted("\\\\.\\" + name) + " +\\S.*")))
            << lines[com];
    }
    const std::string& cardLine = lines[static_cast<std::size_t>(card.comNumber())];
    EXPECT_TRUE(std::regex_match(cardLine, std::regex("COM\\d +" + quoted(card.device()) + " +可以打开"))) << cardLine;
    EXPECT_EQ(lines.back(), "其他串口用 --port 给出, 如 fontpush --upload --port \\\\.\\COM12.");
    EXPECT_EQ(card.status().number("bytes"), 0);
}

// On a console each line's progress is one line redrawn in place, and every text, Chinese included,
// reaches the console's screen as the characters it means, whatever its code page.
TEST_F(FontpushProgram, OnAConsoleTheProgressIsRedrawnInPlace)
{
    const TestConsole console(100, 30);
    ASSERT_EQ(console.failure(), "");
    WineCard card;
    ASSERT_EQ(card.start(), "");

    ASSERT_EQ(fontpush.start({"--upload", "--port", card.device(), "--number", "0,1"}, work.path().string(),
                             console.output()),
              "");
    const CardSimStatus begun =
        card.waitForStatus([](const CardSimStatus& status) { return status.number("blocks") >= 15; }, 10s);
    ASSERT_GE(begun.number("blocks"), 15);
    // Redrawn once a second at least, and after every block.
    ::Sleep(1100);
    const std::vector<std::string> during = console.screen();
    const std::string line = quoted(card.device()) + "  卡号 0 \\(1/2\\) \\[#*\\.*\\] +\\d+/511 +\\d+%  ";
    ASSERT_EQ(during.size(), 1u) << ::testing::PrintToString(during);
    EXPECT_TRUE(std::regex_match(during[0], std::regex(line + "剩余 \\d+:\\d\\d"))) << during[0];

    ASSERT_TRUE(console.sendCtrlC());
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 130u);
    const std::vector<std::string> after = console.screen();
    ASSERT_EQ(after.size(), 4u) << ::testing::PrintToString(after);
    EXPECT_TRUE(std::regex_match(after[0], std::regex(line + "已中断"))) << after[0];
    EXPECT_EQ(after[1], "fontpush: 收到 Ctrl+C, 全部发送已停止, 串口已释放, 没有发送结束命令");
    EXPECT_TRUE(std::regex_match(after[2], std::regex(quoted(card.device()) + " 卡号 0: 已中断, 已发送 \\d+ 块, 未发送结束命令")))
        << after[2];
    EXPECT_EQ(after[3], card.device() + " 卡号 1: 已中断, 未发送");
    EXPECT_EQ(fontpush.out(), "");
    EXPECT_EQ(card.status().number("finalized"), 0);
}

}  // namespace

}  // namespace glyphfeed
