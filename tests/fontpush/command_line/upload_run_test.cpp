/*
 * Drives the command-line upload end to end against emulated card processes, and checks the card's
 * stored image and status, the lines written to the captured output and error streams, and the
 * exit status (0, 1, 2, 3, 4, 130). Most tests go through runUpload with an UploadEnvironment
 * built by the fixture. Some instead plan and run an UploadRun directly with a RecordingView, so
 * the order of progress changes can be inspected. The fixture isolates the user's settings, moves
 * into a scratch folder holding the hz16.lib fixture, and startCard maps COM1 to the card's link
 * before any upload.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include "captured_output.h"
#include "cardsim_process.h"
#include "fontpush_cli.h"
#include "user_settings.h"
#include "open_watch.h"
#include "scratch_directory.h"
#include "test_stop.h"
#include "upload_progress.h"
#include "upload_run.h"
#include "upload_test_support.h"
#include "user_stored_settings.h"

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;

// Blocks a millisecond apart: a whole upload in a second or two.
constexpr auto kTestPeriod = 1ms;

FontpushCommand command(std::vector<const char*> arguments)
{
    // parseFontpushCommand takes argc/argv, so the program name goes first as argv[0]; the
    // pointers stay valid for the call because they are string literals or strings owned by the
    // caller.
    arguments.insert(arguments.begin(), "fontpush");
    return parseFontpushCommand(static_cast<int>(arguments.size()), arguments.data());
}

std::vector<unsigned char> uploadedPart(const std::vector<unsigned char>& font)
{
    // Only the first kUploadedBytes of the font reach the card, so expected images are this
    // prefix; the font must hold at least that many bytes.
    return {font.begin(), font.begin() + kUploadedBytes};
}

// Remembers every change the run reports, in order.
class RecordingView : public ProgressView {
public:
    // One snapshot per change notification: `line` indexes the run's lines, and the other two
    // fields are copied at that moment.
    struct Change {
        std::size_t line;
        int cardNumber;
        int blocksSent;
    };

    void changed(const std::vector<LineProgress>& lines, std::size_t line, Clock::time_point) override
    {
        // Values are copied out now because the same LineProgress keeps changing as the run goes
        // on.
        changes.push_back({line, lines[line].cardNumber, lines[line].blocksSent});
    }
    // Periodic redraws carry no new state for these tests and are ignored.
    void refresh(const std::vector<LineProgress>&, Clock::time_point) override {}
    // Keeps a copy of every line's state at the end, for the ended and blocksSent checks.
    void finish(const std::vector<LineProgress>& lines, Clock::time_point) override { finalLines = lines; }

    std::vector<Change> changes;
    std::vector<LineProgress> finalLines;
};

// The font library in a working folder of its own, the user's settings in a folder of their own,
// and the emulated card on COM1.
class CommandLineUpload : public testing::Test {
protected:
    void startCard(const std::vector<std::string>& options = {})
    {
        // If the card does not start, the assertion returns from this helper before the map is
        // written, and COM1 stays unmapped.
        ASSERT_EQ(card.start(options), "");
        // Uploads that choose COM1, by default or by --port COM1, reach the emulated card through
        // this stored port map.
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
    }

    int upload(std::vector<const char*> arguments, bool terminal = false)
    {
        // The caller's arguments follow --upload, so a bare file name becomes the library to send.
        arguments.insert(arguments.begin(), "--upload");
        UploadEnvironment environment;
        environment.out = out.file();
        environment.err = err.file();
        environment.terminal = terminal;
        // A fixed width of 70 columns keeps the terminal drawing and its width limits the same on
        // every machine.
        environment.columns = [] { return 70; };
        environment.period = kTestPeriod;
        environment.readTimeoutMs = kTestReadTimeoutMs;
        environment.settings = userStoredSettings();
        return runUpload(command(arguments), stop, environment);
    }

    // Runs the request in this process with the stored settings and hz16.lib, watched by `view`;
    // the run's exit status, and each line's card outcomes in `outcomes`.
    int runRequest(const UploadRequest& request, RecordingView& view,
                   std::vector<std::vector<CardOutcome>>& outcomes)
    {
        // The plan uses default LinkSettings plus the port map read from the stored settings, so a
        // request for port 1 resolves to the card's link.
        const auto plan = planUpload(request, std::nullopt, {LinkSettings{}, readUserSettings().link.portMap, std::nullopt});
        EXPECT_TRUE(plan);
        const auto image = FontLibraryImage::read("hz16.lib");
        EXPECT_TRUE(image);
        // EXPECT rather than ASSERT lets the helper return -1, a status no test expects, so the
        // caller's status check fails as well.
        if (!plan || !image)
            return -1;
        UploadRun run(*plan, *image, kTestPeriod, view, kTestReadTimeoutMs);
        // run() must return before outcomes() and exitStatus() are read.
        run.run(stop);
        outcomes = run.outcomes();
        return run.exitStatus();
    }

    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-cli"};
    // Declared after folder, so the folder exists before the working directory moves into it;
    // relative names such as hz16.lib then resolve there.
    WorkingDirectoryScope inFolder{folder.path()};
    // The fixture bytes written to hz16.lib, kept for comparison with what the card stored.
    std::vector<unsigned char> font = writeFontFixture(folder.file("hz16.lib"));
    CardSimProcess card;
    CapturedOutput out;
    CapturedOutput err;
    // Shared by every run in a test; the stop test triggers it from another thread.
    TestStop stop;
};

}  // namespace

TEST_F(CommandLineUpload, OneCardWithTheStoredSettingsIntoALog)
{
    startCard();
    // With no options at all, the values come from the stored settings.
    EXPECT_EQ(upload({}), 0) << err.text();

    EXPECT_EQ(card.image(), uploadedPart(font));
    const CardSimStatus status = card.status();
    EXPECT_EQ(status.number("blocks"), kFontBlockCount);
    EXPECT_EQ(status.number("finalized"), 1);
    // 28800 is the stored settings' default rate.
    EXPECT_EQ(status.text("line-rate"), "28800");
    const std::vector<std::string> lines = linesOf(out.text());
    // Without a terminal the run logs one line at each tenth from 10% to 90%, then one result
    // line: ten in all.
    ASSERT_EQ(lines.size(), 10u) << out.text();
    for (std::size_t tenth = 1; tenth <= 9; ++tenth) {
        SCOPED_TRACE(lines[tenth - 1]);
        // Each progress line shows the card and its place among the line's cards (1/1), blocks
        // sent out of 511, the percentage for that tenth and the time left as m:ss.
        EXPECT_TRUE(std::regex_match(lines[tenth - 1],
                                     std::regex("COM1 " + card.linkPath() + " 卡号 0 \\(1/1\\): +\\d+/511 +" +
                                                std::to_string(tenth * 10) + "% 剩余 \\d+:\\d\\d")));
    }
    EXPECT_EQ(lines.back(), "COM1 " + card.linkPath() + " 卡号 0: 汉字库发送成功!");
    EXPECT_EQ(err.text(), "");
    // The port is released by the time runUpload returns.
    EXPECT_TRUE(com1IsFree());
}

TEST_F(CommandLineUpload, TheSettingsFileIsOpenedOnceForTheValuesAndThePortMap)
{
    // COM2 maps to a device that does not exist, so no card is needed: the run stops at opening
    // the port.
    settings.writeFile("[General]\nCommPort=2\nBaudRate=9600\n[Ports]\nCOM2=" + QByteArray(folder.file("no-such-adapter").c_str()) +
                       "\n");
    OpenWatch watch(settings.filePath().toStdString());
    ASSERT_TRUE(watch.watching());
    EXPECT_EQ(upload({}), 3) << "COM2's device is missing";
    EXPECT_NE(err.text().find("fontpush: COM2: 无法打开 " + folder.file("no-such-adapter")), std::string::npos) << err.text();
    // The stored values and the port map come from a single open of the file.
    EXPECT_EQ(watch.opens(), 1);
}

TEST_F(CommandLineUpload, OptionsOverrideTheStoredSettingsForThisRunOnly)
{
    startCard({"--card-type", "B", "--card-number", "9"});
    // The stored card type differs from the --card-type given, so the card answering shows the
    // option won.
    settings.setValue(QStringLiteral("CardType"), QStringLiteral("64"));
    const QByteArray before = settings.fileBytes();

    EXPECT_EQ(upload({"--card-type", "B", "--rate", "57600", "--number", "9", "--port", "COM1"}), 0) << err.text();

    EXPECT_EQ(card.image(), uploadedPart(font));
    EXPECT_EQ(card.status().text("line-rate"), "57600");
    // Options apply to this run only and are never written back.
    EXPECT_EQ(settings.fileBytes(), before) << "the stored settings are left as they were";
}

TEST_F(CommandLineUpload, AnotherFileByItsName)
{
    startCard();
    const std::vector<unsigned char> other = writePatternFile(folder.file("other.lib"), kUploadedBytes, 11);
    // A positional argument names the library to send in place of hz16.lib.
    EXPECT_EQ(upload({"other.lib"}), 0) << err.text();
    EXPECT_EQ(card.image(), other);
}

TEST_F(CommandLineUpload, TwoLinesSideBySide)
{
    startCard({"--card-number", "4"});
    CardSimProcess second;
    ASSERT_EQ(second.start({"--card-number", "4"}), "");
    UploadRequest request;
    // The first entry is COM1, resolved through the stored map; the second names the second card's
    // device directly.
    request.ports = {{1, {}}, {0, second.linkPath()}};
    request.cardNumbers = std::vector<int>{4};
    RecordingView view;
    std::vector<std::vector<CardOutcome>> outcomes;
    EXPECT_EQ(runRequest(request, view, outcomes), 0);
    EXPECT_EQ(card.image(), uploadedPart(font));
    EXPECT_EQ(second.image(), uploadedPart(font));
    // Each line had sent blocks before the other sent its last one.
    std::size_t first[2] = {SIZE_MAX, SIZE_MAX};
    // Only changes strictly between 0 and all blocks count, so a line's start and end do not prove
    // overlap. For example, changes L0 b1, L1 b1, L0 b2, L1 b2 give first {0, 1} and last {2, 3},
    // and both checks pass; a line with no such change keeps SIZE_MAX, and the check fails.
    std::size_t last[2] = {0, 0};
    for (std::size_t i = 0; i < view.changes.size(); ++i) {
        const auto& change = view.changes[i];
        if (change.blocksSent > 0 && change.blocksSent < kFontBlockCount) {
            first[change.line] = std::min(first[change.line], i);
            last[change.line] = i;
        }
    }
    EXPECT_LT(first[1], last[0]);
    EXPECT_LT(first[0], last[1]);
    ASSERT_EQ(view.finalLines.size(), 2u);
    for (const LineProgress& line : view.finalLines) {
        // Both lines end with all 511 blocks sent.
        EXPECT_TRUE(line.ended);
        EXPECT_EQ(line.blocksSent, kFontBlockCount);
    }
}

TEST_F(CommandLineUpload, EveryCardOfABusOneAfterAnother)
{
    startCard({"--card-number", "0-3,7"});
    UploadRequest request;
    // Five cards on one line, the only line, so outcomes has a single entry.
    request.cardNumbers = std::vector<int>{0, 1, 2, 3, 7};
    RecordingView view;
    std::vector<std::vector<CardOutcome>> outcomes;
    EXPECT_EQ(runRequest(request, view, outcomes), 0);
    const CardSimStatus status = card.status();
    for (const int number : {0, 1, 2, 3, 7}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(card.image(number), uploadedPart(font));
        EXPECT_EQ(status.ofCard(number, "blocks"), kFontBlockCount);
        EXPECT_EQ(status.ofCard(number, "finalized"), 1);
    }
    ASSERT_EQ(outcomes.size(), 1u);
    std::vector<int> reported;
    for (const CardOutcome& outcome : outcomes[0]) {
        reported.push_back(outcome.cardNumber);
        EXPECT_EQ(outcome.kind, CardOutcome::Kind::Succeeded) << outcome.cardNumber;
    }
    // Outcomes come back in the requested order, whether or not the numbers are contiguous.
    EXPECT_EQ(reported, (std::vector<int>{0, 1, 2, 3, 7}));
    // One card at a time: once the next card shows, the one before is never heard of again.
    std::vector<int> order;
    for (const auto& change : view.changes) {
        // Consecutive repeats collapse, so a card heard from again after the next one started
        // would appear twice, for example {0, 1, 0, ...}.
        if (order.empty() || order.back() != change.cardNumber)
            order.push_back(change.cardNumber);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 7}));
}

TEST_F(CommandLineUpload, ACardMissingFromTheBusFailsAloneAndTheNextGoOn)
{
    startCard({"--card-number", "0,2"});

    // Card 1 is absent: its failure gives status 1, yet cards 0 and 2 are still sent.
    EXPECT_EQ(upload({"--number", "0-2"}), 1);

    EXPECT_EQ(card.image(0), uploadedPart(font));
    EXPECT_EQ(card.image(2), uploadedPart(font));
    const std::vector<std::string> lines = linesOf(out.text());
    ASSERT_GE(lines.size(), 3u);
    const std::string label = "COM1 " + card.linkPath();
    EXPECT_EQ(lines[lines.size() - 3], label + " 卡号 0: 汉字库发送成功!");
    // rfind(prefix, 0) == 0 checks only that the line starts with the prefix, so any text after
    // the hint is not compared.
    EXPECT_EQ(lines[lines.size() - 2].rfind(label + " 卡号 1: 汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试都没有应答; "
                                                    "请检查控制卡的卡号是否为 1",
                                            0),
              0u)
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), label + " 卡号 2: 汉字库发送成功!");
}

TEST_F(CommandLineUpload, OnATerminalEachPortHasOneLineRedrawnInPlace)
{
    startCard();
    CardSimProcess second;
    ASSERT_EQ(second.start(), "");

    // The second port is given by device path, so its lines show no COM label.
    EXPECT_EQ(upload({"--port", "COM1", "--port", second.linkPath().c_str()}, true), 0) << err.text();

    const std::string text = out.text();
    const std::string resultsStart = "COM1 " + card.linkPath() + " 卡号 0: ";
    // The first result line marks the end of the progress drawing; everything before it is
    // progress.
    const std::size_t results = text.find(resultsStart);
    ASSERT_NE(results, std::string::npos) << text;
    // Every drawing after the first goes back up over the two lines.
    const std::string progress = text.substr(0, results);
    std::vector<std::string> drawings;
    // Splits the progress at each ESC [2A, which moves the cursor up two lines; each drawing is
    // the text after those 4 bytes up to the next move. Text before the first move is not
    // collected.
    for (std::size_t at = progress.find("\x1b[2A"); at != std::string::npos;) {
        const std::size_t next = progress.find("\x1b[2A", at + 1);
        drawings.push_back(progress.substr(at + 4, next == std::string::npos ? std::string::npos : next - at - 4));
        at = next;
    }
    ASSERT_FALSE(drawings.empty()) << progress;
    for (const std::string& drawing : drawings) {
        // A drawn line is a carriage return, text with no CR, LF or ESC, ESC [K to clear the rest
        // of the row, then a newline.
        const std::regex line("\r([^\r\n\x1b]*)\x1b\\[K\n");
        int count = 0;
        for (auto it = std::sregex_iterator(drawing.begin(), drawing.end(), line); it != std::sregex_iterator(); ++it) {
            // At most 69 display columns, one less than the 70 the environment reports.
            EXPECT_LE(displayWidth((*it)[1]), 69) << (*it)[1];
            ++count;
        }
        // Exactly one line per port in each drawing.
        EXPECT_EQ(count, 2) << drawing;
    }
    const std::string& final = drawings.back();
    // Seventy columns are too few for the long paths of the test's lines: they give way.
    EXPECT_EQ(final.rfind("\rCOM1 /tmp/", 0), 0u) << final;
    // The long device path is shortened, with ".." before the card number.
    EXPECT_NE(final.find("..  卡号 0 (1/1) [#"), std::string::npos) << final;
    const std::string ended = "511/511 100%  已结束\x1b[K\n";
    const std::size_t firstEnded = final.find(ended);
    ASSERT_NE(firstEnded, std::string::npos) << final;
    // The ended text appears twice, once per port, and its second place is at the very end of the
    // drawing.
    EXPECT_EQ(final.find(ended, firstEnded + 1), final.size() - ended.size()) << final;
    // After the drawing, the result lines follow plainly, one per port, in the order of --port.
    EXPECT_EQ(text.substr(results), resultsStart + "汉字库发送成功!\n" + second.linkPath() + " 卡号 0: 汉字库发送成功!\n");
}

TEST_F(CommandLineUpload, AFailedUploadEndsWithStatusOneAndTheReason)
{
    const struct {
        const char* name;
        std::vector<std::string> cardOptions;
        const char* reason;
    } rows[] = {
        {"WrongAnswers", {"--corrupt-replies", "5"},
         "汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"07J0000NG\"; 请检查控制卡的卡号是否为 0"},
        {"PortLost", {"--hangup-after", "3"}, "汉字库发送失败! 第 4 块 (共 511 块): 串口断开了"},
        {"ClosingCommandRefused", {"--access-code", "0000000000000000"}, "汉字库发送失败! 结束命令: "},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CardSimProcess failing;
        ASSERT_EQ(failing.start(row.cardOptions), "");
        // Each row has its own output, so the last line read belongs to that row; the error stream
        // is shared.
        CapturedOutput rowOut;
        UploadEnvironment environment;
        environment.out = rowOut.file();
        environment.err = err.file();
        environment.period = kTestPeriod;
        environment.readTimeoutMs = kTestReadTimeoutMs;
        environment.settings = userStoredSettings();
        // No --number is given, so card 0 is sent; the output is not a terminal.
        EXPECT_EQ(runUpload(command({"--upload", "--port", failing.linkPath().c_str()}), stop, environment), 1);
        const std::vector<std::string> lines = linesOf(rowOut.text());
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back().rfind(failing.linkPath() + " 卡号 0: " + row.reason, 0), 0u) << lines.back();
        // No row leaves the card finalized, even the one whose failure comes only at the closing
        // command.
        EXPECT_EQ(failing.status().number("finalized"), 0);
    }
}

TEST_F(CommandLineUpload, APortThatCannotBeOpenedGivesStatusThreeWhileTheOtherLineUploads)
{
    startCard();
    settings.setValue(QStringLiteral("Ports/COM2"), QString::fromStdString(folder.file("no-such-adapter")));

    // COM2 cannot be opened (status 3) and card 1 is missing on COM1 (status 1); the larger
    // status, 3, is returned.
    EXPECT_EQ(upload({"--port", "COM2", "--port", "COM1", "--number", "0,1"}), 3);

    const std::string missing = folder.file("no-such-adapter");
    const std::string errors = err.text();
    EXPECT_NE(errors.find("fontpush: COM2: 无法打开 " + missing + ": 没有那个文件或文件夹\n"), std::string::npos)
        << errors;
    // The error also suggests how to map the port with --map.
    EXPECT_NE(errors.find("fontpush --map COM2=/dev/ttyUSB0"), std::string::npos) << errors;
    const std::vector<std::string> lines = linesOf(out.text());
    ASSERT_GE(lines.size(), 4u);
    // The last four lines are the results, in --port order and within each port in --number order.
    const std::vector<std::string> results(lines.end() - 4, lines.end());
    const std::string refused = "汉字库发送失败! 无法打开 " + missing + ": 没有那个文件或文件夹";
    // Both of COM2's cards are reported as refused, each with the open error, though neither was
    // tried.
    EXPECT_EQ(results[0], "COM2 " + missing + " 卡号 0: " + refused);
    EXPECT_EQ(results[1], "COM2 " + missing + " 卡号 1: " + refused);
    EXPECT_EQ(results[2], "COM1 " + card.linkPath() + " 卡号 0: 汉字库发送成功!");
    EXPECT_EQ(results[3].rfind("COM1 " + card.linkPath() + " 卡号 1: 汉字库发送失败! 第 1 块 (共 511 块): 5 次尝试都没有应答", 0),
              0u)
        << results[3];
    EXPECT_EQ(card.image(), uploadedPart(font));
}

TEST_F(CommandLineUpload, ABadStoredValueSendsNothingAndGivesStatusTwo)
{
    startCard();
    settings.setValue(QStringLiteral("BaudRate"), QStringLiteral("19200"));

    // The invalid stored rate stops the run before anything is sent, with status 2.
    EXPECT_EQ(upload({}), 2);

    EXPECT_EQ(err.text(), "fontpush: 保存的设置中的波特率 19200 无效, 请用 --rate 指定\n");
    EXPECT_EQ(out.text(), "");
    // The card received no bytes at all.
    EXPECT_EQ(card.status().number("bytes"), 0);
    // The same stored value is accepted once --rate overrides it.
    EXPECT_EQ(upload({"--rate", "9600"}), 0) << err.text();
}

TEST_F(CommandLineUpload, AFontLibraryThatCannotBeUsedSendsNothingAndGivesStatusFour)
{
    startCard();
    // The temporary stream creates the file and closes it empty.
    std::ofstream(folder.file("empty.lib")).flush();
    writePatternFile(folder.file("short.lib"), 1000, 4);
    const struct {
        const char* file;
        const char* reported;  // after "fontpush: "
        LibraryReader reader;
    } rows[] = {
        {"missing.lib", "找不到汉字库文件! missing.lib: 没有那个文件或文件夹", readFontLibrary},
        {"empty.lib", "找不到汉字库文件! empty.lib: 文件为空", readFontLibrary},
        {".", "找不到汉字库文件! .: 是文件夹", readFontLibrary},
        {"hz16.lib", "找不到汉字库文件! hz16.lib: 读取时文件在变化, 可能还在写入; 请等它写完后再发送", readWhileGrowing},
        {"short.lib",
         "short.lib 只有 1000 字节, 汉字库应有 523264 字节; 什么也没有发送; 若要照样发送 (缺少的部分补零), 请加 "
         "--allow-short",
         readFontLibrary},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        CapturedOutput rowErr;
        UploadEnvironment environment;
        environment.out = out.file();
        environment.err = rowErr.file();
        environment.period = kTestPeriod;
        environment.readTimeoutMs = kTestReadTimeoutMs;
        // readWhileGrowing reads hz16.lib as if it changed while being read; the other rows use
        // the normal reader.
        environment.readLibrary = row.reader;
        environment.settings = userStoredSettings();
        EXPECT_EQ(runUpload(command({"--upload", row.file}), stop, environment), 4);
        EXPECT_EQ(rowErr.text(), std::string("fontpush: ") + row.reported + "\n");
    }
    // These checks cover all five rows together: the output and the card are shared across them.
    EXPECT_EQ(out.text(), "");
    EXPECT_EQ(card.status().number("frames"), 0);
    EXPECT_TRUE(com1IsFree());
}

TEST_F(CommandLineUpload, AShortLibraryIsSentWhenAskedForTheRestAsZeros)
{
    startCard();
    const std::vector<unsigned char> bytes = writePatternFile(folder.file("short.lib"), 1000, 4);
    EXPECT_EQ(upload({"--allow-short", "short.lib"}), 0) << err.text();
    std::vector<unsigned char> expected = bytes;
    // The 1000 bytes are followed by zeros up to kUploadedBytes.
    expected.resize(kUploadedBytes, 0);
    EXPECT_EQ(card.image(), expected);
    EXPECT_EQ(err.text(), "");
}

TEST_F(CommandLineUpload, AStopInTheMiddleEndsAtOnceWithoutTheClosingCommand)
{
    startCard();
    // Asks for the stop once the card has stored 20 blocks, as a user pressing Ctrl+C would.
    std::thread user([this] {
        // Waits up to ten seconds for the card to store 20 blocks, then triggers the stop the run
        // is polling.
        card.waitForStatus([](const CardSimStatus& status) { return status.number("blocks") >= 20; }, 10s);
        stop.trigger();
    });
    const int status = upload({"--number", "0,1"});
    // Joined before any check, since destroying a joinable std::thread ends the program.
    user.join();

    // 130 is the usual 128 + 2 for a run ended by SIGINT.
    EXPECT_EQ(status, 130);
    EXPECT_TRUE(com1IsFree()) << "the port is released before the program ends";
    const CardSimStatus seen = card.status();
    EXPECT_EQ(seen.number("finalized"), 0);
    EXPECT_LT(seen.number("blocks"), kFontBlockCount);
    // The last payload the card saw starts with "J".
    EXPECT_EQ(seen.text("last-payload").rfind("J", 0), 0u);
    EXPECT_EQ(err.text(), "fontpush: 收到 SIGINT, 全部发送已停止, 串口已释放, 没有发送结束命令\n");
    const std::vector<std::string> lines = linesOf(out.text());
    ASSERT_GE(lines.size(), 2u);
    // Card 0 was cut off with a count of blocks sent; card 1 is reported as never sent.
    EXPECT_TRUE(std::regex_match(lines[lines.size() - 2],
                                 std::regex("COM1 " + card.linkPath() + " 卡号 0: 已中断, 已发送 \\d+ 块, 未发送结束命令")))
        << lines[lines.size() - 2];
    EXPECT_EQ(lines.back(), "COM1 " + card.linkPath() + " 卡号 1: 已中断, 未发送");
}

}  // namespace glyphfeed
