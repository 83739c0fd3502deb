// The link's tests against the emulated card, compiled into the Linux tests and into the Windows
// tests under Wine alike; each system's card_harness.h says how its card is reached.
#include "access_code.h"
#include "font_payloads.h"
#include "link_cases.h"
#include "link_frame.h"
#include "link_with_card.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <future>
#include <thread>
#include <utility>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using What = ExchangeFailure::What;

// Two uppercase hex digits for each byte from bytes[from] to bytes[from + count - 1], so {0x0A,
// 0xFF} gives "0AFF". The caller keeps from + count within the vector. digits holds the two digits
// plus snprintf's terminator.
std::string hexText(const std::vector<std::uint8_t>& bytes, std::size_t from, std::size_t count)
{
    std::string text;
    char digits[3];
    for (std::size_t i = from; i < from + count; ++i) {
        std::snprintf(digits, sizeof digits, "%02X", bytes[i]);
        text += digits;
    }
    return text;
}

TEST(ClosedLink, RefusesEveryCommand)
{
    FontLink link;
    // All three commands run before the loop looks at their results, each on the same never-opened
    // link, and none may count an attempt.
    for (const ExchangeResult& result :
         {link.transact("J0000"), link.sendFontBlock(0, blockOf(patternBytes(kFontBlockSize), 0)), link.sendFinalize()}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().what, What::NotOpen);
        EXPECT_EQ(result.failure().attempts, 0);
    }
    // The block count is known without an open.
    EXPECT_EQ(link.fontBlockCount(), 511);
}

TEST_F(LinkWithCard, SecondOpenIsRefusedAndTheFirstKeepsWorking)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    // Opening an open link again is refused as AlreadyOpen; the first open's port must still carry
    // a block.
    const Status<LinkOpenFailure> again = openLink(link);
    ASSERT_FALSE(again);
    EXPECT_EQ(again.failure().what, LinkOpenFailure::What::AlreadyOpen);
    EXPECT_TRUE(link.isOpen());
    EXPECT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
}

class LineRate : public LinkWithCard, public testing::WithParamInterface<int> {};

TEST_P(LineRate, IsSetRawWithEightDataBitsNoParityOneStopBitAndNoXonXoff)
{
    startCard();
    ASSERT_TRUE(openLink(link, 1000, GetParam()));
    // The status is read after an acknowledged block, once the link has set the line up.
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus status = card.status();
    // The rate is compared only for rates lineShowsRate accepts. Format, raw mode and flow control
    // are checked for every rate.
    if (lineShowsRate(GetParam())) {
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
    // These assertions pin the card's starting line to the row's format, not raw and with XON/XOFF
    // on, so the later checks show the link changed each setting.
    ASSERT_EQ(before.text("line-format"), GetParam().format);
    ASSERT_EQ(before.number("line-raw"), 0);
    ASSERT_EQ(before.number("line-xon-xoff"), 1);

    ASSERT_TRUE(openLink(link, 1000, kSetUpRate));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus after = card.status();
    EXPECT_EQ(after.number("line-rate"), kSetUpRate);
    EXPECT_EQ(after.text("line-format"), "8N1");
    EXPECT_EQ(after.number("line-raw"), 1);
    EXPECT_EQ(after.number("line-xon-xoff"), 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, LineLeft, testing::ValuesIn(lineLeftCases()), RowName());

class Exchange : public LinkWithCard, public testing::WithParamInterface<ExchangeCase> {};

TEST_P(Exchange, TakesUpToFiveAttempts)
{
    const ExchangeCase& row = GetParam();
    startCard(row.cardOptions);
    ASSERT_TRUE(openLink(link, row.readTimeoutMs));
    const ExchangeResult result =
        row.command == LinkCommand::Block ? link.sendFontBlock(1, blockOf(font, 1)) : link.sendFinalize();
    // A failing row must match the failure kind, the attempt count and the last answer seen; a
    // passing row only the attempt count.
    if (row.failure) {
        ASSERT_FALSE(result) << described(result);
        EXPECT_EQ(result.failure().what, *row.failure) << described(result);
        EXPECT_EQ(result.failure().attempts, row.attempts);
        EXPECT_EQ(result.failure().lastAnswer, row.lastAnswer);
    } else {
        ASSERT_TRUE(result) << described(result);
        EXPECT_EQ(result->attempts, row.attempts);
    }
    // Neither outcome closes the link.
    EXPECT_TRUE(link.isOpen());
    // The counters are read only once the card has counted row.frames frames, so a counter still
    // to be written is not read early.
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
        // Every block, and the closing command after them, must be acknowledged at the first
        // attempt; a second attempt would mean an untidy answer was taken for a failed one.
        EXPECT_EQ(sent->attempts, 1);
    }
    const ExchangeResult closed = link.sendFinalize();
    ASSERT_TRUE(closed) << described(closed);
    EXPECT_EQ(closed->attempts, 1);

    // Waiting for kBlocks + 1 = 5 replies covers the four blocks and the closing command, and the
    // card must have counted exactly those five frames.
    const CardSimStatus status = card.waitForStatus(atLeast("replies", kBlocks + 1), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), kBlocks + 1);
    EXPECT_EQ(status.number("finalized"), 1);
    const std::vector<unsigned char> image = card.image();
    ASSERT_EQ(image.size(), kLibrarySize);
    // Only the first 4 × kFontBlockSize bytes were uploaded, so only those are compared with the
    // font.
    EXPECT_TRUE(std::equal(font.begin(), font.begin() + kBlocks * kFontBlockSize, image.begin()));
}

INSTANTIATE_TEST_SUITE_P(Cards, UntidyAnswers, testing::ValuesIn(untidyAnswerCases()), RowName());

TEST_F(LinkWithCard, SilentCardCostsFiveFramesOfAtLeastTheRaisedTimeout)
{
    startCard({"--silent"});
    ASSERT_TRUE(openLink(link, 50));
    // The 50 ms read timeout asked for is raised to a 100 ms constant.
    EXPECT_EQ(link.readTimeoutConstantMs(), 100);

    const auto started = Clock::now();
    EXPECT_FALSE(link.sendFontBlock(0, blockOf(font, 0)));
    const auto elapsed = Clock::now() - started;
    // Each attempt waits 4 ms for each of the 9 reply characters plus 100 ms, not 50, after the
    // frame's 360 ms on the line.
    EXPECT_GE(elapsed, 5 * (360ms + 136ms));
    // The floor is 5 × 496 ms = 2480 ms; the 5 s ceiling catches waits far beyond the timeouts.
    EXPECT_LT(elapsed, 5s);

    const CardSimStatus status = card.waitForStatus(atLeast("frames", 5), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), 5);
    // The card accepted every frame and answered none.
    EXPECT_EQ(status.number("accepted"), 5);
    EXPECT_EQ(status.number("replies"), 0);
}

TEST_F(LinkWithCard, XoffFromTheLineDoesNotHoldItBack)
{
    // The card turns XON/XOFF on before the link opens and sends XOFF; a link that kept software
    // flow control could send nothing more.
    startCard({"--hold-line"});
    ASSERT_TRUE(openLink(link, 100));
    const auto started = Clock::now();
    EXPECT_TRUE(link.sendFinalize());
    // Finishing within kHangGuard shows the XOFF did not hold the link back, and the card then
    // reports XON/XOFF off.
    EXPECT_LT(Clock::now() - started, kHangGuard);
    EXPECT_EQ(card.status().number("line-xon-xoff"), 0);
}

TEST_F(LinkWithCard, InterruptEndsAnUnansweredExchangeAtOnceAndSendsNothingMore)
{
    startCard({"--silent"});
    ASSERT_TRUE(openLink(link, 1000));
    // The promise carries the result together with the moment it came, so the delay after the
    // interrupt can be measured.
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
    // The thread is joined before the assertions so an early return never destroys a
    // still-joinable thread, which would end the program.
    exchange.join();
    ASSERT_TRUE(finished);
    const auto [sent, ended] = outcome.get();
    ASSERT_FALSE(sent);
    // The interrupt must cut the wait short: the reply timeout is 1000 ms, while the bound is 100
    // ms.
    EXPECT_LT(ended - interrupted, 100ms);
    EXPECT_EQ(sent.failure().what, What::Interrupted);
    // Only the first frame had gone when the interrupt came.
    EXPECT_EQ(sent.failure().attempts, 1);

    // Interrupted, the link sends nothing until it is reset, even when opened again.
    link.close();
    ASSERT_TRUE(openLink(link, 100));
    // The interrupt survives close and reopen: the closing command is refused, and the card still
    // has one frame.
    const ExchangeResult stillInterrupted = link.sendFinalize();
    ASSERT_FALSE(stillInterrupted);
    EXPECT_EQ(stillInterrupted.failure().what, What::Interrupted);
    EXPECT_EQ(card.status().number("frames"), 1);
    link.resetInterrupt();
    EXPECT_FALSE(link.sendFinalize());
    // After resetInterrupt, the silent card makes the closing command run all five attempts, so
    // the card counts 1 + 5 = 6 frames.
    EXPECT_EQ(card.waitForStatus(atLeast("frames", 6), kStatusDeadline).number("frames"), 6);
}

// A port on which a stop lands once, after every earlier look for one and just before a write: as
// when the user stops while the closing command is about to go.
class PortStoppedBeforeItsFirstWrite : public SerialPort {
protected:
    // Runs before every write. std::exchange clears armed_ and returns its old value, so only the
    // first write is stopped.
    void beforeWrite() override
    {
        if (std::exchange(armed_, false))
            interrupt();
    }

private:
    bool armed_ = true;
};

TEST_F(LinkWithCard, AStopJustBeforeAWriteKeepsTheWholeFrameBack)
{
    startCard();
    PortStoppedBeforeItsFirstWrite port;
    ASSERT_TRUE(port.open(cardDevice(card)));
    ASSERT_TRUE(port.configure(57600));
    const std::string header = buildHeader(0, CardKind::CardA);
    // The closing frame's transmit must be stopped by the interrupt raised in beforeWrite.
    const PortStatus closing = port.transmit(buildFrame(header, encodeClosing(closingAccessCode())), Clock::now() + kHangGuard);
    ASSERT_FALSE(closing);
    EXPECT_EQ(closing.failure().what, PortFailure::What::Interrupted);

    // The line keeps its order: once the card has the next frame, it would have had the first.
    port.resetInterrupt();
    const std::string block = buildFrame(header, encodeBlockWrite(0, blockOf(font, 0)));
    ASSERT_TRUE(port.transmit(block, Clock::now() + kHangGuard));
    const CardSimStatus status = card.waitForStatus(atLeast("frames", 1), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), 1);
    // One frame exactly the block frame's length, with nothing finalized, shows no byte of the
    // closing frame reached the card.
    EXPECT_EQ(status.number("bytes"), static_cast<long long>(block.size()));
    EXPECT_EQ(status.number("finalized"), 0);
}

TEST_F(LinkWithCard, BlockThreeCarriesItsBytesAsHexText)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    ASSERT_TRUE(link.sendFontBlock(3, blockOf(font, 3)));
    // Block 3's payload carries the font's bytes from 3 × 1024 = 3072 to 4095, as 2048 hex
    // characters after the command text.
    EXPECT_EQ(card.status().text("last-payload"), "J000C" + hexText(font, 3072, 1024));
}

TEST_F(LinkWithCard, BlockBeyondTheCardsAddressesIsRefusedUnsent)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    // Both 0x4000 and -1 must fail as OutOfRange before anything is sent, so block zero stays the
    // card's first frame.
    for (const int block : {0x4000, -1}) {
        const ExchangeResult refused = link.sendFontBlock(block, blockOf(font, 0));
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().what, What::OutOfRange);
    }
    expectBlockZeroIsTheCardsFirstFrame();
}

TEST_F(LinkWithCard, ClosedLinkSendsNothing)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    link.close();
    EXPECT_FALSE(link.isOpen());
    // After close, every command fails; opening again must give a link whose first frame reaches
    // the card as block zero.
    EXPECT_FALSE(link.transact("J0000"));
    EXPECT_FALSE(link.sendFontBlock(1, blockOf(font, 1)));
    EXPECT_FALSE(link.sendFinalize());

    ASSERT_TRUE(openLink(link));
    expectBlockZeroIsTheCardsFirstFrame();
}

TEST_F(LinkWithCard, OverlongPayloadIsRefusedUnsent)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    // A payload of 5 + 2049 = 2054 characters is refused unsent; the card then counts only the
    // next block's frame.
    const ExchangeResult refused = link.transact("J0000" + std::string(2049, '0'));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().what, What::OutOfRange);
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    EXPECT_EQ(card.status().number("frames"), 1);
}

TEST_F(LinkWithCard, HangUpFailsTheUploadQuickly)
{
    startCard({"--hangup-after", "2"});
    ASSERT_TRUE(openLink(link, 1000));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    ASSERT_TRUE(link.sendFontBlock(1, blockOf(font, 1)));

    // Waiting out the timeouts instead would take five times 1036 ms.
    auto started = Clock::now();
    // After the two acknowledged blocks the card hangs up, so the third block fails as PortLost at
    // its first attempt.
    const ExchangeResult lost = link.sendFontBlock(2, blockOf(font, 2));
    EXPECT_LT(Clock::now() - started, kHangGuard);
    ASSERT_FALSE(lost);
    EXPECT_EQ(lost.failure().what, What::PortLost);
    EXPECT_EQ(lost.failure().attempts, 1);
    // The card process then ends, having recorded the hang-up in its status.
    EXPECT_TRUE(card.waitForExit(5s));
    EXPECT_EQ(card.status().number("hung-up"), 1);

    started = Clock::now();
    // Once lost, the port stays lost, and a later block also fails fast.
    const ExchangeResult stillLost = link.sendFontBlock(3, blockOf(font, 3));
    EXPECT_LT(Clock::now() - started, kHangGuard);
    ASSERT_FALSE(stillLost);
    EXPECT_EQ(stillLost.failure().what, What::PortLost);
}

class WholeUpload : public LinkWithCard {
protected:
    // Sends all 511 blocks and the closing command, and checks that the card now holds them.
    void uploadAndCheckTheImage()
    {
        // The card's image must equal this kLibrarySize-byte pattern from seed 7 once the upload
        // ends.
        const auto bytes = patternBytes(kLibrarySize, 7);
        ASSERT_TRUE(openLink(link));
        for (int block = 0; block < link.fontBlockCount(); ++block) {
            const ExchangeResult sent = link.sendFontBlock(block, blockOf(bytes, block));
            ASSERT_TRUE(sent) << "block " << block << ": " << described(sent);
        }
        const ExchangeResult closed = link.sendFinalize();
        ASSERT_TRUE(closed) << described(closed);

        const std::vector<unsigned char> image = card.image();
        // 523264 = 511 blocks × 1024 bytes.
        ASSERT_EQ(image.size(), 523'264u);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
    }
};

TEST_F(WholeUpload, LeavesTheFilesFirst523264BytesInTheCard)
{
    startCard();
    uploadAndCheckTheImage();
    // The card must have stored all 511 blocks.
    EXPECT_EQ(card.status().number("blocks"), 511);
}

TEST_F(WholeUpload, SurvivesAStrayXoffFromTheLine)
{
    // A link that obeyed XON/XOFF would stop sending at that byte and wait for an XON that never comes.
    startCard({"--stray-xoff", "100"});
    // The upload must still succeed block by block; frames then count 511 block frames, the
    // closing frame and the one repeat, kFontBlockCount + 2.
    uploadAndCheckTheImage();
    // The stray byte spoils one answer, which costs one repeated frame.
    EXPECT_EQ(card.status().number("frames"), kFontBlockCount + 2);
}

}  // namespace

}  // namespace glyphfeed
