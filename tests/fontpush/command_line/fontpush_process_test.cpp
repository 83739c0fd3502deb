/*
 * Runs the fontpush program as a child process beside an emulated card, then checks its exit
 * status, its stdout and stderr, and what the card received. Each test gets a fresh FontpushRun
 * fixture. The fixture holds a working folder with hz16.lib, a config folder and a FontpushProcess
 * rooted in both. startCard must run before any upload test, because it writes the settings file
 * that maps COM1 to the card's link and COM2 to a missing path. Tests start fontpush, wait for it
 * to exit or for the card to reach a status, and compare outputs. Table-driven suites cover exit
 * statuses, stop signals and library paths that are not regular files.
 */
#include <gtest/gtest.h>
#include <iterator>
#include <memory>

#include <QSettings>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "cardsim_process.h"
#include "fifo_watch.h"
#include "fontpush_process.h"
#include "scratch_directory.h"
#include "serial_port.h"
#include "table_rows.h"
#include "terminal_state.h"
#include "upload_sequence.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Returns the final line, or an empty string when the text has no lines, so a test can check only
// what fontpush printed last.
std::string lastLine(const std::string& text)
{
    const std::vector<std::string> lines = linesOf(text);
    return lines.empty() ? std::string() : lines.back();
}

// Nobody holds the device: fontpush let go of it.
bool isFree(const std::string& device)
{
    // A successful open is taken to mean that no other program holds the device.
    SerialPort port;
    return port.open(device).ok();
}

// A working folder with hz16.lib, the user's settings with COM1 on the emulated card and COM2 on a
// USB adapter that is not plugged in, and fontpush to run there.
class FontpushRun : public testing::Test {
protected:
    // Starts the card with the given options, then writes a settings file with only a [Ports]
    // section. This is a void helper, so a failed ASSERT returns from here alone and the calling
    // test carries on; the settings file exists only after a successful start.
    void startCard(const std::vector<std::string>& options = {})
    {
        ASSERT_EQ(card.start(options), "");
        // The settings file's folder must exist before the ofstream below can create the file in
        // it.
        std::filesystem::create_directories(config.file("Taviq"));
        std::ofstream(config.file("Taviq/GlyphFeed1.conf"))
            << "[Ports]\nCOM1=" << card.linkPath() << "\nCOM2=" << unplugged() << "\n";
    }

    // A path inside the working folder that is never created, so COM2 points at a device that does
    // not exist.
    std::string unplugged() const { return work.file("ttyUSB-unplugged"); }
    std::string settingsFile() const { return config.file("Taviq/GlyphFeed1.conf"); }

    ScratchDirectory work{"fontpush-run"};
    ScratchDirectory config{"fontpush-config"};
    // Members initialize in declaration order, so hz16.lib is written into work after work exists
    // and before fontpush is built.
    std::vector<unsigned char> font = writeFontFixture(work.file("hz16.lib"));
    CardSimProcess card;
    // The first argument is the folder where relative library names such as empty.lib are found;
    // the second is the settings home that settingsFile() lives under.
    FontpushProcess fontpush{work.path().string(), config.path().string()};
};

// One row of the exit-status table. It holds the card's options, fontpush's arguments, the
// expected exit code, a piece that stderr must contain and a piece the last stdout line must
// contain. An empty piece matches anything. The last field says whether the card must have
// received no bytes at all.
struct ExitCase {
    const char* name;
    std::vector<std::string> cardOptions;
    std::vector<std::string> arguments;
    int status;
    const char* errHas;
    const char* outLastHas;
    bool nothingSent;
};

// By these rows, status 2 marks a bad option or combination, 4 an unusable library, 3 a port that
// cannot be opened and 1 replies that stayed wrong. StoredCardAAt57600 passes no --card-type, so
// its message must say the card type came from stored settings. WrongAnswers corrupts five replies
// and so gives up on block 1 of 511; blocks did reach the card there, so nothingSent is false.
const ExitCase kExitCases[] = {
    {"BadValue", {}, {"--upload", "--rate", "19200"}, 2, "fontpush: 选项 --rate 的值 \"19200\" 无效", "", true},
    {"UnknownOption", {}, {"--upload", "--fast"}, 2, "fontpush: 未知选项 --fast; 请用 fontpush --help 查看用法\n", "",
     true},
    {"CardAAt57600", {}, {"--upload", "--card-type", "A", "--rate", "57600"}, 2,
     "fontpush: 选项 --rate 的值 \"57600\" 无效: A型卡的波特率最高为 38400; 请用 fontpush --help 查看用法\n", "", true},
    {"StoredCardAAt57600", {}, {"--upload", "--rate", "57600"}, 2, "A型卡的波特率最高为 38400 (控制卡类型取自保存的设置)",
     "", true},
    {"CardBNumber40", {"--card-type", "B"}, {"--upload", "--card-type", "B", "--number", "0,40"}, 2,
     "fontpush: 选项 --number 的值 \"0,40\" 无效: B型卡的卡号为 0-31, 40 超出; 请用", "", true},
    {"EmptyLibrary", {}, {"--upload", "empty.lib"}, 4, "fontpush: 找不到汉字库文件! empty.lib: 文件为空\n", "", true},
    {"MissingLibrary", {}, {"--upload", "none.lib"}, 4, "none.lib: 没有那个文件或文件夹\n", "", true},
    {"PortMissing", {}, {"--upload", "--port", "COM2"}, 3, "fontpush --map COM2=/dev/ttyUSB0",
     "卡号 0: 汉字库发送失败! 无法打开 ", true},
    {"PortIsNoTerminal", {}, {"--upload", "--port", "/dev/null"}, 3,
     "fontpush: /dev/null 不是串口, 是字符设备, 但不是终端\nfontpush: fontpush --list-ports 列出本机的串口\n",
     "/dev/null 卡号 0: 汉字库发送失败! /dev/null 不是串口, 是字符设备, 但不是终端", true},
    {"WrongAnswers", {"--corrupt-replies", "5"}, {"--upload"}, 1, "",
     "卡号 0: 汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"07J0000NG\"", false},
};

// Each instance gets its own FontpushRun fixture, so no two cases share a card, a working folder
// or a settings file.
class FontpushExitStatus : public FontpushRun, public testing::WithParamInterface<ExitCase> {};

struct StopCase {
    const char* name;
    int signal;
    int status;
};

// Each expected status is 128 plus the signal number: SIGINT is 2, giving 130; SIGTERM is 15,
// giving 143; SIGHUP is 1, giving 129.
const StopCase kStopCases[] = {{"SIGINT", SIGINT, 130}, {"SIGTERM", SIGTERM, 143}, {"SIGHUP", SIGHUP, 129}};

class FontpushStop : public FontpushRun, public testing::WithParamInterface<StopCase> {};

// What stands at the library's path in place of a regular file.
enum class Occupant { Fifo, Device, Folder };

struct NotAFileCase {
    const char* name;
    Occupant occupant;
    const char* reason;  // after the library's name
};

const NotAFileCase kNotAFileCases[] = {
    {"Fifo", Occupant::Fifo, "是命名管道 (FIFO), 不是普通文件"},
    {"LinkToDevZero", Occupant::Device, "是字符设备, 不是普通文件"},
    {"Folder", Occupant::Folder, "是文件夹"},
};

class FontpushNotAFile : public FontpushRun, public testing::WithParamInterface<NotAFileCase> {};

}  // namespace

TEST_P(FontpushExitStatus, WithoutAScreen)
{
    const ExitCase& row = GetParam();
    startCard(row.cardOptions);
    // Written for every row so that EmptyLibrary finds a zero-length file; the other rows never
    // name it.
    std::ofstream(work.file("empty.lib")).flush();

    // start returns an empty string on success, so any other text fails the test and shows why.
    ASSERT_EQ(fontpush.start(row.arguments), "");
    ASSERT_TRUE(fontpush.waitForExit(30s));

    const std::string err = fontpush.err();
    const std::string out = fontpush.out();
    // Attaches both streams to every failure below, so a mismatch shows the whole output.
    SCOPED_TRACE("stdout: " + out + "\nstderr: " + err);
    EXPECT_EQ(fontpush.exitCode(), row.status);
    EXPECT_NE(err.find(row.errHas), std::string::npos);
    // An empty outLastHas is found at position 0, so for those rows this check always passes.
    EXPECT_NE(lastLine(out).find(row.outLastHas), std::string::npos);
    if (row.nothingSent) {
        EXPECT_EQ(card.status().number("bytes"), 0);
    }
    // No row may let the card count a finalized upload, not even WrongAnswers, where blocks were
    // sent.
    EXPECT_EQ(card.status().number("finalized"), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, FontpushExitStatus, testing::ValuesIn(kExitCases), RowName());

TEST_P(FontpushStop, InTheMiddleEndsAtOnceWithoutTheClosingCommand)
{
    startCard();
    // Two card numbers, so a signal during card 0 leaves card 1 unsent and reported on a line of
    // its own.
    ASSERT_EQ(fontpush.start({"--upload", "--number", "0,1"}), "");
    // Waits for at least five blocks, so the signal lands in the middle of the upload and not
    // before the first block.
    const CardSimStatus begun =
        card.waitForStatus([](const CardSimStatus& status) { return status.number("blocks") >= 5; }, 10s);
    ASSERT_GE(begun.number("blocks"), 5);

    fontpush.signal(GetParam().signal);
    ASSERT_TRUE(fontpush.waitForExit(10s));

    EXPECT_EQ(fontpush.exitCode(), GetParam().status);
    const CardSimStatus seen = card.status();
    EXPECT_EQ(seen.number("finalized"), 0);
    // Fewer blocks than a full library, together with finalized 0, shows the run stopped at once
    // instead of finishing first.
    EXPECT_LT(seen.number("blocks"), kFontBlockCount);
    // rfind with position 0 checks only a prefix: the card's last payload must start with J.
    EXPECT_EQ(seen.text("last-payload").rfind("J", 0), 0u);
    // The port must open again right after exit, which shows fontpush released it.
    EXPECT_TRUE(isFree(card.linkPath()));
    EXPECT_EQ(fontpush.err(),
              std::string("fontpush: 收到 ") + GetParam().name + ", 全部发送已停止, 串口已释放, 没有发送结束命令\n");
    // The last two stdout lines report each card. Card 0 has a count of blocks sent, matched by
    // \d+ because the signal's timing varies; card 1 sent nothing.
    const std::vector<std::string> lines = linesOf(fontpush.out());
    ASSERT_GE(lines.size(), 2u);
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                 std::regex("COM1 " + card.linkPath() + " 卡号 0: 已中断, 已发送 \\d+ 块, 未发送结束命令")))
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "COM1 " + card.linkPath() + " 卡号 1: 已中断, 未发送");
}

INSTANTIATE_TEST_SUITE_P(Signals, FontpushStop, testing::ValuesIn(kStopCases), RowName());

TEST_F(FontpushRun, CtrlCOnATerminalAfterTheProgressLine)
{
    startCard();
    // Output::Terminal gives fontpush a terminal for its output, so it draws its progress view in
    // place and takes typed characters from that terminal.
    ASSERT_EQ(fontpush.start({"--upload"}, FontpushProcess::Output::Terminal), "");
    // Redrawn in place once a block's pace is known: back up a line, then the line with the time left.
    const std::string redrawn = "\x1b[1A\rCOM1 " + card.linkPath() + "  卡号 0 (1/1) [";
    // Waits for the redrawn line to show a time left, so the interrupt comes after a block's pace
    // is known.
    ASSERT_TRUE(fontpush.waitForTerminal(
        [&](const std::string& shown) {
            return shown.find(redrawn) != std::string::npos && shown.find("剩余 0:") != std::string::npos;
        },
        10s))
        << fontpush.terminal();

    // 0x03 is Ctrl-C; the terminal turns it into SIGINT, which is why the exit status is 130.
    fontpush.type("\x03");
    ASSERT_TRUE(fontpush.waitForExit(10s));

    EXPECT_EQ(fontpush.exitCode(), 130);
    EXPECT_EQ(card.status().number("finalized"), 0);
    const std::string& shown = fontpush.terminal();
    // The progress line's last drawing ends with its interrupted text and an erase-to-end-of-line
    // before the newline, so no leftovers from a longer line remain.
    EXPECT_NE(shown.find("%  已中断\x1b[K\r\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("fontpush: 收到 SIGINT, 全部发送已停止"), std::string::npos) << shown;
    EXPECT_TRUE(std::regex_search(shown, std::regex("COM1 " + card.linkPath() + " 卡号 0: 已中断, 已发送 \\d+ 块")))
        << shown;
}

// The card needs 100 ms from one block to the next, and no way around it is open to the user; the
// pacer's own table test covers the rule, the benchmarks a whole upload's pace. Here: the program
// itself keeps it, over a few blocks to a card that answers at once.
TEST_F(FontpushRun, TheProgramKeepsTheCardsPaceBetweenBlocks)
{
    // Six blocks, each waiting kUploadBlockPeriod, the first included. At the 100 ms named above,
    // that is at least 600 ms.
    constexpr int kBlocks = 6;
    startCard();
    // Timed from before start, so process start-up only adds to took and cannot make the lower
    // bound fail.
    const auto started = Clock::now();
    ASSERT_EQ(fontpush.start({"--upload"}), "");
    const CardSimStatus seen = card.waitForStatus(
        [](const CardSimStatus& status) { return status.number("blocks") >= kBlocks; }, 10s);
    const auto took = Clock::now() - started;
    ASSERT_GE(seen.number("blocks"), kBlocks);
    // The first block waits one period too, as a window's first timer tick does.
    EXPECT_GE(took, kUploadBlockPeriod * kBlocks);

    // The pace has been measured, so the rest of the library is not needed; SIGINT ends the run
    // with status 130.
    fontpush.signal(SIGINT);
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 130);
    EXPECT_EQ(card.status().number("finalized"), 0);
}

// A technician who names fontpush's own terminal as the port gets the terminal back as it was,
// not left raw, once the upload is stopped.
TEST_F(FontpushRun, UploadToItsOwnTerminalGivesTheTerminalBack)
{
    // /dev/tty is fontpush's own controlling terminal, so setting up the link changes that
    // terminal's line settings.
    ASSERT_EQ(fontpush.start({"--upload", "--port", "/dev/tty"}, FontpushProcess::Output::Terminal), "");
    // The terminal's settings from before fontpush touched them; they are the reference for what
    // must be restored.
    const std::optional<TerminalSettings> before = fontpush.terminalSettingsAtStart();
    ASSERT_TRUE(before);
    // Waits until the terminal shows what fontpush sends over the link, so the line has been set
    // up by then.
    ASSERT_TRUE(fontpush.waitForTerminal(
        [](const std::string& shown) { return shown.find("\x1b$CommLed00W") != std::string::npos; }, 10s))
        << fontpush.terminal();
    EXPECT_NE(fontpush.terminalSettings(), before) << "the link set the line up";

    fontpush.signal(SIGINT);
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 130);
    // After SIGINT the settings must equal the ones from the start exactly, not merely differ from
    // raw mode.
    EXPECT_EQ(fontpush.terminalSettings(), before);
}

// Killed, an upload leaves its port exclusive while the card's end holds the line; the next upload
// says so and how to free it, and the administrator's command it gives does.
TEST_F(FontpushRun, APortAKilledUploadLeftExclusiveIsExplainedAndTheAdviceFreesIt)
{
    startCard();
    ASSERT_EQ(fontpush.start({"--upload"}), "");
    ASSERT_GE(card.waitForStatus([](const CardSimStatus& status) { return status.number("blocks") >= 1; }, 10s)
                  .number("blocks"),
              1);
    // SIGKILL cannot be caught, so fontpush has no chance to clear the exclusive mode it set on
    // the port.
    fontpush.signal(SIGKILL);
    ASSERT_TRUE(fontpush.waitForExit(10s));
    // The exclusive flag is checked on the card's device path, not its link, and must still be
    // set.
    ASSERT_EQ(isExclusive(card.devicePath()), true);

    fontpush.runAsUser();
    ASSERT_EQ(fontpush.start({"--upload"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    // The second run must be refused with status 3 and explained as exclusive with no lock holder,
    // not as a port that another program is using.
    EXPECT_EQ(fontpush.exitCode(), 3);
    const std::string err = fontpush.err();
    EXPECT_NE(err.find("fontpush: " + card.linkPath() + " 处于独占状态 (TIOCEXCL), 却没有程序锁住它"), std::string::npos)
        << err;
    EXPECT_EQ(err.find("正被其他程序使用"), std::string::npos) << err;

    // The rest needs administrator rights to run the advised command, so without them the test
    // ends as skipped.
    if (!hasAdministratorRights())
        GTEST_SKIP() << "the advice's last command is an administrator's";
    // The advice's command follows this prefix and runs to the end of its line.
    const std::string command = "管理员也可以立即解除: sudo ";
    const std::size_t from = err.find(command);
    ASSERT_NE(from, std::string::npos) << err;
    // begin is the first byte after the prefix; the substring's length runs up to the next
    // newline.
    const std::size_t begin = from + command.size();
    // Run as the administrator this test is.
    EXPECT_EQ(std::system(err.substr(begin, err.find('\n', begin) - begin).c_str()), 0);
    EXPECT_EQ(isExclusive(card.devicePath()), false);

    ASSERT_EQ(fontpush.start({"--upload"}), "");
    // Counts the blocks already recorded from the killed run, so only a rise proves that the new
    // run is sending.
    const long long sent = card.status().number("blocks");
    EXPECT_GT(card.waitForStatus([&](const CardSimStatus& status) { return status.number("blocks") > sent; }, 10s)
                  .number("blocks"),
              sent);
    fontpush.signal(SIGINT);
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 130);
}

TEST_F(FontpushRun, ListPortsTellsWhatEachComNumberIs)
{
    startCard();
    // A second card, mapped to COM3 and held open by this test, so the listing must report it as
    // busy.
    CardSimProcess held;
    ASSERT_EQ(held.start(), "");
    // Appending works because startCard wrote only the [Ports] section, so the new line lands
    // inside it.
    std::ofstream(settingsFile(), std::ios::app) << "COM3=" << held.linkPath() << "\n";
    SerialPort holder;
    ASSERT_TRUE(holder.open(held.linkPath()));

    ASSERT_EQ(fontpush.start({"--list-ports"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));

    EXPECT_EQ(fontpush.exitCode(), 0);
    const std::string out = fontpush.out();
    // Each COM line must hold its number, spaces, the device and its state, anchored by newlines
    // so a match cannot span two lines.
    EXPECT_TRUE(std::regex_search(out, std::regex("\nCOM1 +" + card.linkPath() + " +可以打开\n"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("\nCOM2 +" + unplugged() + " +不存在\n"))) << out;
    EXPECT_TRUE(std::regex_search(out, std::regex("\nCOM3 +" + held.linkPath() + " +正被占用\n"))) << out;
    EXPECT_NE(out.find("本机其他串口设备:"), std::string::npos) << out;
    // Listing may neither leave COM1 held nor send it a single byte.
    EXPECT_TRUE(isFree(card.linkPath())) << "the listing left the port as it found it";
    EXPECT_EQ(card.status().number("bytes"), 0);
}

TEST_F(FontpushRun, MapStoresAndRemovesAComLine)
{
    startCard();
    // Reads a key straight from the settings file with QSettings in INI format, on each call,
    // independently of fontpush.
    const auto stored = [this](const char* key) {
        return QSettings(QString::fromStdString(settingsFile()), QSettings::IniFormat).value(QString::fromLatin1(key));
    };

    // The device does not exist, yet the mapping is stored; the only sign is a warning on stderr.
    ASSERT_EQ(fontpush.start({"--map", "COM4=/dev/ttyUSB7"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 0);
    EXPECT_EQ(fontpush.out(), "COM4 现在是 /dev/ttyUSB7 (已保存在 " + settingsFile() + ")\n");
    EXPECT_EQ(fontpush.err(), "fontpush: 注意: /dev/ttyUSB7 现在不存在\n");
    EXPECT_EQ(stored("Ports/COM4").toString(), QStringLiteral("/dev/ttyUSB7"));
    EXPECT_EQ(stored("Ports/COM1").toString(), QString::fromStdString(card.linkPath())) << "the other lines stay";

    // A relative device path is refused with status 2, and the earlier mapping stays in place.
    ASSERT_EQ(fontpush.start({"--map", "COM4=relative"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 2);
    EXPECT_EQ(stored("Ports/COM4").toString(), QStringLiteral("/dev/ttyUSB7"));

    // A path the settings file cannot hold exactly: QSettings would store another in its place.
    const std::vector<unsigned char> before(std::istreambuf_iterator<char>(std::ifstream(settingsFile()).rdbuf()), {});
    // Byte 0xff never occurs in valid UTF-8, so the path cannot be stored as given.
    ASSERT_EQ(fontpush.start({"--map", "COM4=/dev/tty\xff"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 2);
    EXPECT_EQ(fontpush.out(), "");
    EXPECT_EQ(fontpush.err(), "fontpush: 选项 --map 的值 \"COM4=/dev/tty\xff\" 无效: COM4 的设备路径不是有效的 UTF-8 文本，"
                              "设置文件无法原样保存它，什么也没有保存; 请用 fontpush --help 查看用法\n");
    const std::vector<unsigned char> after(std::istreambuf_iterator<char>(std::ifstream(settingsFile()).rdbuf()), {});
    EXPECT_EQ(after, before) << "nothing is stored";

    // An empty device deletes the mapping. COM4 then falls back to its default, /dev/ttyS3, as
    // COMn defaults to /dev/ttyS(n−1) in the port listing tests.
    ASSERT_EQ(fontpush.start({"--map", "COM4="}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 0);
    EXPECT_EQ(fontpush.out(), "COM4 的映射已删除, COM4 现在是 /dev/ttyS3 (" + settingsFile() + ")\n");
    EXPECT_FALSE(stored("Ports/COM4").isValid());
}

TEST_F(FontpushRun, MapIntoSettingsThatCannotBeWrittenGivesStatusOneAndTheReason)
{
    // The settings' folder would lie inside a file.
    const std::string configHome = work.file("hz16.lib");
    FontpushProcess blocked(work.path().string(), configHome);
    ASSERT_EQ(blocked.start({"--map", "COM4=/dev/ttyUSB7"}), "");
    ASSERT_TRUE(blocked.waitForExit(10s));
    // Status 1 for settings that cannot be written, unlike status 2 for an invalid value.
    EXPECT_EQ(blocked.exitCode(), 1);
    EXPECT_EQ(blocked.err(), "fontpush: 无法写入 " + configHome + "/Taviq/GlyphFeed1.conf: 无法创建文件夹 " + configHome +
                                 "/Taviq: Not a directory\n");
    EXPECT_EQ(blocked.out(), "");
}

// Stored settings that --upload cannot use and no option replaces: status 2 and the reason, as for
// any invalid stored value, and nothing is sent.
TEST_F(FontpushRun, StoredSettingsThatCannotBeUsedAreRefusedWithTheReason)
{
    startCard();
    // Twenty-digit values with leading zeros keep the number itself small, so the refusal can come
    // only from the length.
    const struct {
        const char* name;
        std::string file;
        std::string reason;
    } rows[] = {
        {"PortOfTwentyDigits", "[General]\nCommPort=00000000000000000001\n",
         "fontpush: 保存的设置中的串口号太长, 无法读出, 请用 --port 指定\n"},
        {"RateOfTwentyDigits", "[General]\nBaudRate=00000000000000028800\n",
         "fontpush: 保存的设置中的波特率太长, 无法读出, 请用 --rate 指定\n"},
        {"RelativePathInThePortMap", "[Ports]\nCOM1=ttyUSB0\n",
         "fontpush: 保存的设置 [Ports] 中的 COM1=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, "
         "设备为空时删除)\n"},
    };
    // Each row overwrites the whole settings file, dropping the port map that startCard wrote.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::ofstream(settingsFile()) << row.file;
        ASSERT_EQ(fontpush.start({"--upload"}), "");
        ASSERT_TRUE(fontpush.waitForExit(10s));
        EXPECT_EQ(fontpush.exitCode(), 2);
        EXPECT_EQ(fontpush.err(), row.reason);
        EXPECT_EQ(fontpush.out(), "");
    }
    // Checked once after all three rows: none of the runs may have sent a byte.
    EXPECT_EQ(card.status().number("bytes"), 0);
}

TEST_F(FontpushRun, AFifoForTheSettingsFileIsNotWaitedOn)
{
    // Puts a FIFO at the settings path; opening a FIFO for reading blocks until a writer appears.
    FifoWatch fifo(settingsFile());
    ASSERT_TRUE(fifo.made());
    ASSERT_EQ(fontpush.start({"--upload", "none.lib"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    // On --upload, unreadable settings only warn and defaults are used, so the run goes on to the
    // missing library and exits with 4.
    EXPECT_EQ(fontpush.exitCode(), 4);
    EXPECT_EQ(fontpush.err(), "fontpush: 无法读取 " + settingsFile() +
                                  ": 是命名管道 (FIFO), 不是普通文件; 使用默认设置\n"
                                  "fontpush: 找不到汉字库文件! none.lib: 没有那个文件或文件夹\n");
    EXPECT_FALSE(fifo.sawReader()) << "waited on the FIFO";

    // On --map, the same unreadable settings are an error with status 1 rather than a warning.
    ASSERT_EQ(fontpush.start({"--map", "COM3=/dev/ttyUSB3"}), "");
    ASSERT_TRUE(fontpush.waitForExit(10s));
    EXPECT_EQ(fontpush.exitCode(), 1);
    EXPECT_EQ(fontpush.err(), "fontpush: 无法读取 " + settingsFile() + ": 是命名管道 (FIFO), 不是普通文件\n");
    EXPECT_FALSE(fifo.sawReader()) << "waited on the FIFO";
}

// A FIFO would hold the upload on an open that waits for a writer, and /dev/zero would send a card
// a library of zeros: neither is opened, nothing is sent, nothing stored.
TEST_P(FontpushNotAFile, AsTheLibraryIsRefusedAtOnceWithItsKind)
{
    startCard();
    const std::string library = work.file("other.lib");
    // Held through a pointer because only the Fifo case makes one, and it must live until
    // sawReader is checked at the end.
    std::unique_ptr<FifoWatch> fifo;
    switch (GetParam().occupant) {
    case Occupant::Fifo:
        fifo = std::make_unique<FifoWatch>(library);
        ASSERT_TRUE(fifo->made());
        break;
    case Occupant::Device:
        // A symlink to /dev/zero, so following the library's name leads to a character device.
        std::filesystem::create_symlink("/dev/zero", library);
        break;
    case Occupant::Folder:
        std::filesystem::create_directory(library);
        break;
    }
    // The settings file's content before the run, to show that refusing the library stores
    // nothing.
    const std::string settingsBefore = readFile(settingsFile());
    ASSERT_EQ(fontpush.start({"--upload", "other.lib"}), "");
    // Exiting within the timeout shows that fontpush did not block on opening the library.
    ASSERT_TRUE(fontpush.waitForExit(10s)) << "fontpush waited on other.lib";
    EXPECT_EQ(fontpush.exitCode(), 4);
    EXPECT_EQ(fontpush.err(), std::string("fontpush: 找不到汉字库文件! other.lib: ") + GetParam().reason + "\n");
    EXPECT_EQ(fontpush.out(), "");
    EXPECT_EQ(card.status().number("bytes"), 0);
    EXPECT_EQ(readFile(settingsFile()), settingsBefore);
    if (fifo) {
        EXPECT_FALSE(fifo->sawReader()) << "waited on the FIFO";
    }
}

INSTANTIATE_TEST_SUITE_P(Occupants, FontpushNotAFile, testing::ValuesIn(kNotAFileCases), RowName());

}  // namespace glyphfeed
