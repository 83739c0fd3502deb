// The link on Windows: FontLink over the Win32 serial port, against the emulated card on a COM port
// of the Wine prefix.
#include "font_link.h"
#include "link_cases.h"
#include "link_test_support.h"
#include "scratch_directory.h"
#include "utf16_text.h"
#include "wine_card.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using What = ExchangeFailure::What;

TEST(DefaultDevice, ComNumberNamesTheWin32Device)
{
    EXPECT_EQ(defaultComDevice(1), "\\\\.\\COM1");
    EXPECT_EQ(defaultComDevice(8), "\\\\.\\COM8");
}

TEST(OpenFailure, OfAMissingPortNamesTheDeviceAndTheSystemError)
{
    // COM numbers above 250 are never given to a card in these tests.
    const std::string missing = "\\\\.\\COM251";
    FontLink link;
    const Status<LinkOpenFailure> opened = link.open(uploadTo(missing));
    ASSERT_FALSE(opened);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(opened.failure().what, LinkOpenFailure::What::Device);
    EXPECT_EQ(opened.failure().device, missing);
    EXPECT_EQ(opened.failure().error, ERROR_FILE_NOT_FOUND);
}

TEST(OpenFailure, OfAFileOrAFolderSaysItIsNoSerialPort)
{
    const ScratchDirectory folder("serial-link-test");
    const std::string path = folder.file("plain-file");
    std::ofstream(path) << "not a serial port";
    const struct {
        std::string path;
        FileKind kind;
    } rows[] = {{path, FileKind::Regular}, {folder.path().string(), FileKind::Directory}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        FontLink link;
        const Status<LinkOpenFailure> opened = link.open(uploadTo(row.path));
        ASSERT_FALSE(opened);
        EXPECT_FALSE(link.isOpen());
        EXPECT_EQ(opened.failure().what, LinkOpenFailure::What::NotASerialPort);
        EXPECT_EQ(opened.failure().device, row.path);
        EXPECT_EQ(opened.failure().kind, row.kind);
    }
}

// The port's line settings as Windows tells them through a handle of the test's own, as text that
// shows which differ.
std::string comSettings(const std::string& device)
{
    const HANDLE port = ::CreateFileW(wideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (port == INVALID_HANDLE_VALUE)
        return "cannot open: error " + std::to_string(::GetLastError());
    DCB line{};
    line.DCBlength = sizeof line;
    const bool read = ::GetCommState(port, &line);
    ::CloseHandle(port);
    if (!read)
        return "cannot read the settings";
    return "rate " + std::to_string(line.BaudRate) + " bits " + std::to_string(line.ByteSize) + " parity " +
           std::to_string(line.Parity) + " stop bits " + std::to_string(line.StopBits) + " xon/xoff out " +
           std::to_string(line.fOutX) + " in " + std::to_string(line.fInX) + " cts " +
           std::to_string(line.fOutxCtsFlow) + " rts " + std::to_string(line.fRtsControl) + " dtr " +
           std::to_string(line.fDtrControl);
}

class LinkWithCard : public testing::Test {
protected:
    void startCard(const std::vector<std::string>& options = {}) { ASSERT_EQ(card.start(options), ""); }

    Status<LinkOpenFailure> openLink(FontLink& target, int readTimeoutMs = 1000, int rate = 57600)
    {
        return target.open(uploadTo(card.device(), readTimeoutMs, rate));
    }

    WineCard card;
    FontLink link;
    const std::vector<std::uint8_t> font = patternBytes(8192);
};

TEST_F(LinkWithCard, SecondOpenIsRefusedAndTheFirstKeepsWorking)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    const Status<LinkOpenFailure> again = openLink(link);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.failure().what, LinkOpenFailure::What::AlreadyOpen);
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
}

// Wine puts only the standard rates on a Linux line; 14400 and 28800 it cannot set on a
// pseudo-terminal, where the line keeps another rate.
bool wineSetsRate(int rate)
{
    return rate != 14400 && rate != 28800;
}

class LineRate : public LinkWithCard, public testing::WithParamInterface<int> {};

TEST_P(LineRate, IsSetRawWithEightDataBitsNoParityOneStopBitAndNoXonXoff)
{
    startCard();
    ASSERT_TRUE(openLink(link, 1000, GetParam()));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus status = card.status();
    if (wineSetsRate(GetParam())) {
        EXPECT_EQ(status.number("line-rate"), GetParam());
    }
    EXPECT_EQ(status.text("line-format"), "8N1");
    EXPECT_EQ(status.number("line-raw"), 1);
    EXPECT_EQ(status.number("line-xon-xoff"), 0);
}

INSTANTIATE_TEST_SUITE_P(Accepted, LineRate, testing::ValuesIn(kLinkRates),
                         [](const auto& row) { return std::to_string(row.param); });

class LineLeft : public LinkWithCard, public testing::WithParamInterface<LineLeftCase> {};

TEST_P(LineLeft, IsSetUpRawEightNoneOneWithoutXonXoff)
{
    startCard(GetParam().cardOptions);
    const CardSimStatus before = card.status();
    ASSERT_EQ(before.text("line-format"), GetParam().format);
    ASSERT_EQ(before.number("line-raw"), 0);
    ASSERT_EQ(before.number("line-xon-xoff"), 1);

    // A rate Wine can put on the line, other than the 38400 of a fresh one.
    ASSERT_TRUE(openLink(link, 1000, 57600));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus after = card.status();
    EXPECT_EQ(after.number("line-rate"), 57600);
    EXPECT_EQ(after.text("line-format"), "8N1");
    EXPECT_EQ(after.number("line-raw"), 1);
    EXPECT_EQ(after.number("line-xon-xoff"), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineLeft, testing::ValuesIn(lineLeftCases()), RowName());

TEST_F(LinkWithCard, XoffFromTheLineDoesNotHoldItBack)
{
    // The card turns XON/XOFF on before the link opens and sends XOFF; a link that kept software
    // flow control could send nothing more.
    startCard({"--hold-line"});
    ASSERT_TRUE(openLink(link, 100));
    const auto started = Clock::now();
    EXPECT_TRUE(link.sendFinalize());
    EXPECT_LT(Clock::now() - started, kHangGuard);
    EXPECT_EQ(card.status().number("line-xon-xoff"), 0);
}

class Exchange : public LinkWithCard, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(Exchange, TakesUpToFiveAttempts)
{
    const ExchangeCase& row = GetParam();
    startCard(row.cardOptions);
    ASSERT_TRUE(openLink(link, row.readTimeoutMs));
    const ExchangeResult result =
        row.command == LinkCommand::Block ? link.sendFontBlock(1, blockOf(font, 1)) : link.sendFinalize();
    if (row.failure) {
        ASSERT_FALSE(result) << described(result);
        EXPECT_EQ(result.failure().what, *row.failure) << described(result);
        EXPECT_EQ(result.failure().attempts, row.attempts);
        EXPECT_EQ(result.failure().lastAnswer, row.lastAnswer);
    } else {
        ASSERT_TRUE(result) << described(result);
        EXPECT_EQ(result->attempts, row.attempts);
    }
    EXPECT_TRUE(link.isOpen());
    const CardSimStatus status = card.waitForStatus(atLeast("frames", row.frames), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), row.frames);
    EXPECT_EQ(status.number("rejected"), row.rejected);
}

INSTANTIATE_TEST_SUITE_P(Cards, Exchange, testing::ValuesIn(exchangeCases()), RowName());

class UntidyAnswers : public LinkWithCard, public testing::WithParamInterface<UntidyAnswerCase> {};

TEST_P(UntidyAnswers, CostNoRepeatedFrame)
{
    startCard(GetParam().cardOptions);
    ASSERT_TRUE(openLink(link, 1000));
    constexpr int kBlocks = 4;
    for (int block = 0; block < kBlocks; ++block) {
        SCOPED_TRACE("block " + std::to_string(block));
        const ExchangeResult sent = link.sendFontBlock(block, blockOf(font, block));
        ASSERT_TRUE(sent) << described(sent);
        EXPECT_EQ(sent->attempts, 1);
    }
    const ExchangeResult closed = link.sendFinalize();
    ASSERT_TRUE(closed) << described(closed);
    EXPECT_EQ(closed->attempts, 1);
    const CardSimStatus status = card.waitForStatus(atLeast("replies", kBlocks + 1), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), kBlocks + 1);
    EXPECT_EQ(status.number("finalized"), 1);
    const std::vector<unsigned char> image = card.image();
    ASSERT_EQ(image.size(), kLibrarySize);
    EXPECT_TRUE(std::equal(font.begin(), font.begin() + kBlocks * kFontBlockSize, image.begin()));
}

INSTANTIATE_TEST_SUITE_P(Cards, UntidyAnswers, testing::ValuesIn(untidyAnswerCases()), RowName());

TEST_F(LinkWithCard, SilentCardCostsFiveFramesOfAtLeastTheRaisedTimeout)
{
    startCard({"--silent"});
    ASSERT_TRUE(openLink(link, 50));
    EXPECT_EQ(link.readTimeoutConstantMs(), 100);

    const auto started = Clock::now();
    EXPECT_FALSE(link.sendFontBlock(0, blockOf(font, 0)));
    const auto elapsed = Clock::now() - started;
    // Each attempt waits 4 ms for each of the 9 reply characters plus 100 ms, not 50.
    EXPECT_GE(elapsed, 5 * 136ms);
    EXPECT_LT(elapsed, 5s);

    const CardSimStatus status = card.waitForStatus(atLeast("frames", 5), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), 5);
    EXPECT_EQ(status.number("accepted"), 5);
    EXPECT_EQ(status.number("replies"), 0);
}

TEST_F(LinkWithCard, InterruptFromAnotherThreadEndsTheWaitAtOnceAndSendsNothingMore)
{
    startCard({"--silent"});
    ASSERT_TRUE(openLink(link, 1000));
    std::promise<std::pair<ExchangeResult, Clock::time_point>> result;
    std::thread exchange([&] {
        const ExchangeResult sent = link.sendFontBlock(0, blockOf(font, 0));
        result.set_value({sent, Clock::now()});
    });
    // Wait until the first frame is on the card's side, so the link is waiting for its reply.
    card.waitForStatus(atLeast("frames", 1), kStatusDeadline);
    const auto interrupted = Clock::now();
    link.interrupt();
    auto outcome = result.get_future();
    const bool finished = outcome.wait_for(kHangGuard) == std::future_status::ready;
    exchange.join();
    ASSERT_TRUE(finished);
    const auto [sent, ended] = outcome.get();
    ASSERT_FALSE(sent);
    EXPECT_LT(ended - interrupted, 100ms);
    EXPECT_EQ(sent.failure().what, What::Interrupted);
    EXPECT_EQ(sent.failure().attempts, 1);

    // Interrupted, the link sends nothing until it is reset, even when opened again.
    link.close();
    ASSERT_TRUE(openLink(link, 100));
    const ExchangeResult stillInterrupted = link.sendFinalize();
    ASSERT_FALSE(stillInterrupted);
    EXPECT_EQ(stillInterrupted.failure().what, What::Interrupted);
    EXPECT_EQ(card.status().number("frames"), 1);
    link.resetInterrupt();
    EXPECT_FALSE(link.sendFinalize());
    EXPECT_EQ(card.waitForStatus(atLeast("frames", 6), kStatusDeadline).number("frames"), 6);
}

TEST_F(LinkWithCard, HangUpFailsTheUploadQuickly)
{
    startCard({"--hangup-after", "2"});
    ASSERT_TRUE(openLink(link, 1000));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    ASSERT_TRUE(link.sendFontBlock(1, blockOf(font, 1)));

    // Waiting out the timeouts instead would take five times 1036 ms.
    auto started = Clock::now();
    const ExchangeResult lost = link.sendFontBlock(2, blockOf(font, 2));
    EXPECT_LT(Clock::now() - started, kHangGuard);
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.failure().what, What::PortLost);
    EXPECT_EQ(lost.failure().attempts, 1);
    EXPECT_TRUE(card.waitForExit(5s));
    EXPECT_EQ(card.status().number("hung-up"), 1);

    started = Clock::now();
    const ExchangeResult stillLost = link.sendFontBlock(3, blockOf(font, 3));
    EXPECT_LT(Clock::now() - started, kHangGuard);
    ASSERT_FALSE(stillLost);
    EXPECT_EQ(stillLost.failure().what, What::PortLost);
}

// Wine puts what SetCommState is given on the Linux line, so closing the link must give back what it
// found: a fresh line's rate and XON/XOFF, or the two stop bits an earlier program left.
class LineGivenBack : public LinkWithCard, public testing::WithParamInterface<LineLeftCase> {};

TEST_P(LineGivenBack, AsTheLinkFoundItAfterAnAnsweredAndAnUnansweredExchange)
{
    startCard(GetParam().cardOptions);
    const std::string before = comSettings(card.device());
    ASSERT_EQ(before.rfind("rate ", 0), 0u) << before;

    ASSERT_TRUE(openLink(link, 100));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    EXPECT_EQ(card.status().number("line-raw"), 1) << "the link set the line up";
    link.close();
    EXPECT_EQ(comSettings(card.device()), before);

    {
        FontLink destroyedOpen;
        ASSERT_TRUE(openLink(destroyedOpen, 100));
        EXPECT_FALSE(destroyedOpen.transact("X0000"));
    }
    EXPECT_EQ(comSettings(card.device()), before);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineGivenBack, testing::ValuesIn(lineLeftCases()), RowName());

TEST_F(LinkWithCard, WholeUploadLeavesTheFilesFirst523264BytesInTheCard)
{
    startCard();
    const auto bytes = patternBytes(kLibrarySize, 7);
    ASSERT_TRUE(openLink(link));
    for (int block = 0; block < link.fontBlockCount(); ++block)
        ASSERT_TRUE(link.sendFontBlock(block, blockOf(bytes, block))) << "block " << block;
    ASSERT_TRUE(link.sendFinalize());

    const std::vector<unsigned char> image = card.image();
    ASSERT_EQ(image.size(), 523'264u);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
    EXPECT_EQ(card.status().number("blocks"), 511);
}

} // namespace

}  // namespace glyphfeed
