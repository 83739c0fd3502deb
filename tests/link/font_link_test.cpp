#include "cardsim_process.h"
#include "font_link.h"
#include "link_cases.h"
#include "link_test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <future>
#include <optional>
#include <thread>
#include <string>
#include <vector>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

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

using What = ExchangeFailure::What;

TEST(DefaultDevice, ComNumberCountsFromTtyS0)
{
    EXPECT_EQ(defaultComDevice(1), "/dev/ttyS0");
    EXPECT_EQ(defaultComDevice(8), "/dev/ttyS7");
}

struct OpenCase {
    const char* name;
    int cardType;
    int port;
    int rate;
    int cardNumber;
    int width;
    int height;
    int colourMode;
    std::optional<LinkOpenFailure::Parameter> refused;  // none: the checks pass and the device is tried
};

using Parameter = LinkOpenFailure::Parameter;

// Rows that pass the checks go on to a device that does not exist; the others must not get that far.
const OpenCase kOpenCases[] = {
    {"Port9", 64, 9, 57600, 0, 128, 32, 0, Parameter::Port},
    {"Port0NamesTheDeviceDirectly", 64, 0, 57600, 0, 128, 32, 0, std::nullopt},
    {"NegativePort", 64, -1, 57600, 0, 128, 32, 0, Parameter::Port},
    {"Port8", 64, 8, 57600, 0, 128, 32, 0, std::nullopt},
    {"Port65537", 64, 65537, 57600, 0, 128, 32, 0, Parameter::Port},
    {"Rate123136", 80, 1, 123136, 0, 128, 32, 0, Parameter::Rate},
    {"CardType65600", 65600, 1, 57600, 0, 128, 32, 0, Parameter::CardType},
    {"Rate19200", 64, 1, 19200, 0, 128, 32, 0, Parameter::Rate},
    {"Rate14400", 64, 1, 14400, 0, 128, 32, 0, std::nullopt},
    {"CardNumber64", 64, 1, 57600, 64, 128, 32, 0, Parameter::CardNumber},
    {"NegativeCardNumber", 64, 1, 57600, -1, 128, 32, 0, Parameter::CardNumber},
    {"CardNumber63", 64, 1, 57600, 63, 128, 32, 0, std::nullopt},
    {"CardType65", 65, 1, 57600, 0, 128, 32, 0, Parameter::CardType},
    {"CardAWidth1025", 64, 1, 57600, 0, 1025, 32, 0, Parameter::Display},
    {"CardAHeight65", 64, 1, 57600, 0, 128, 65, 0, Parameter::Display},
    {"CardAColourMode2", 64, 1, 57600, 0, 128, 32, 2, Parameter::Display},
    {"CardALargest", 64, 1, 57600, 0, 1024, 64, 1, std::nullopt},
    {"CardBWidth897", 80, 1, 57600, 0, 897, 32, 0, Parameter::Display},
    {"CardBColourMode1Height257", 80, 1, 57600, 0, 128, 257, 1, Parameter::Display},
    {"CardBColourMode1Height256", 80, 1, 57600, 0, 896, 256, 1, std::nullopt},
    {"CardBColourMode0Height513", 80, 1, 57600, 0, 128, 513, 0, Parameter::Display},
    {"CardBColourMode0Height512", 80, 1, 57600, 0, 128, 512, 0, std::nullopt},
    {"CardBColourMode2", 80, 1, 57600, 0, 128, 32, 2, Parameter::Display},
    {"CardBNegativeColourMode", 80, 1, 57600, 0, 128, 600, -1, Parameter::Display},
    {"CardANegativeColourMode", 64, 1, 57600, 0, 128, 32, -1, Parameter::Display},
};

void PrintTo(const OpenCase& row, std::ostream* out)
{
    *out << row.name;
}

class OpenChecks : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenChecks, RefuseBadArgumentsBeforeAnyDevice)
{
    const OpenCase& row = GetParam();
    const std::string missing = testing::TempDir() + "/no-such-line";
    LinkParameters parameters{row.cardType, {row.port, missing}, row.rate, row.cardNumber, 1000,
                              {row.width, row.height, row.colourMode}};
    FontLink link;
    const Status<LinkOpenFailure> opened = link.open(parameters);
    ASSERT_FALSE(opened);
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(opened.failure().what, row.refused ? LinkOpenFailure::What::Parameter : LinkOpenFailure::What::Device);
    if (row.refused) {
        EXPECT_EQ(opened.failure().parameter, *row.refused);
    } else {
        EXPECT_EQ(opened.failure().device, missing);
        EXPECT_EQ(opened.failure().error, ENOENT);
    }
}

TEST(OpenChecks, ADeviceNamedDirectlyNeedsNoComNumberButAPath)
{
    const std::string missing = testing::TempDir() + "/no-such-line";
    FontLink link;
    const Status<LinkOpenFailure> com1WithoutDevice = link.open(uploadTo(LinkPort{1, ""}));
    ASSERT_FALSE(com1WithoutDevice);
    EXPECT_EQ(com1WithoutDevice.failure().what, LinkOpenFailure::What::Device);
    EXPECT_EQ(com1WithoutDevice.failure().device, "");
    LinkParameters direct = uploadTo(missing);
    const Status<LinkOpenFailure> named = link.open(direct);
    ASSERT_FALSE(named);
    EXPECT_EQ(named.failure().device, missing);
    direct.port.device.clear();
    const Status<LinkOpenFailure> unnamed = link.open(direct);
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(unnamed.failure().what, LinkOpenFailure::What::Parameter);
    EXPECT_EQ(unnamed.failure().parameter, LinkOpenFailure::Parameter::Port);
    EXPECT_EQ(unnamed.failure().value, 0);
}

INSTANTIATE_TEST_SUITE_P(Arguments, OpenChecks, testing::ValuesIn(kOpenCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ClosedLink, RefusesEveryCommand)
{
    FontLink link;
    for (const ExchangeResult& result :
         {link.transact("J0000"), link.sendFontBlock(0, blockOf(patternBytes(kFontBlockSize), 0)), link.sendFinalize()}) {
        ASSERT_FALSE(result);
        EXPECT_EQ(result.failure().what, What::NotOpen);
        EXPECT_EQ(result.failure().attempts, 0);
    }
    EXPECT_EQ(link.fontBlockCount(), 511);
}

class LinkWithCard : public testing::Test {
protected:
    void startCard(const std::vector<std::string>& options = {}) { ASSERT_EQ(card.start(options), ""); }

    Status<LinkOpenFailure> openLink(FontLink& target, int readTimeoutMs = 1000, int rate = 57600)
    {
        return target.open(uploadTo(LinkPort{1, card.linkPath()}, readTimeoutMs, rate));
    }

    // Sends block 0 and checks that it is the first frame the card ever saw, so nothing went before it.
    void expectBlockZeroIsTheCardsFirstFrame()
    {
        ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
        const CardSimStatus status = card.status();
        EXPECT_EQ(status.number("frames"), 1);
        EXPECT_EQ(status.text("last-payload").substr(0, 5), "J0000");
    }

    CardSimProcess card;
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

TEST_F(LinkWithCard, AnotherLinkCannotOpenAHeldPort)
{
    startCard();
    FontLink other;
    ASSERT_TRUE(openLink(link));
    const Status<LinkOpenFailure> held = openLink(other);
    ASSERT_FALSE(held);
    EXPECT_EQ(held.failure().what, LinkOpenFailure::What::Device);
    EXPECT_EQ(held.failure().device, card.linkPath());
    EXPECT_EQ(held.failure().error, EBUSY);

    link.close();
    EXPECT_TRUE(openLink(other));
}

class LineRate : public LinkWithCard, public testing::WithParamInterface<int> {};

TEST_P(LineRate, IsSetRawWithEightDataBitsNoParityOneStopBit)
{
    startCard();
    ASSERT_TRUE(openLink(link, 1000, GetParam()));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus status = card.status();
    EXPECT_EQ(status.number("line-rate"), GetParam());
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

    ASSERT_TRUE(openLink(link, 1000, 28800));
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    const CardSimStatus after = card.status();
    EXPECT_EQ(after.number("line-rate"), 28800);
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

TEST_F(LinkWithCard, CardPacedAtTheLowestRateAcknowledgesTheFirstAttempt)
{
    // The frame takes 2.16 s on the line, longer than the reply's own timeout: that time must not
    // start before the frame could have arrived, whatever the port reports of its queue.
    startCard({"--pace", "9600"});
    ASSERT_TRUE(openLink(link, 1000, 9600));
    const ExchangeResult sent = link.sendFontBlock(1, blockOf(font, 1));
    ASSERT_TRUE(sent) << described(sent);
    EXPECT_EQ(sent->attempts, 1);
    EXPECT_EQ(card.status().number("frames"), 1);
}

TEST_F(LinkWithCard, SilentCardCostsFiveFramesOfAtLeastTheRaisedTimeout)
{
    startCard({"--silent"});
    ASSERT_TRUE(openLink(link, 50));
    EXPECT_EQ(link.readTimeoutConstantMs(), 100);

    const auto started = Clock::now();
    EXPECT_FALSE(link.sendFontBlock(0, blockOf(font, 0)));
    const auto elapsed = Clock::now() - started;
    // Each attempt waits 4 ms for each of the 9 reply characters plus 100 ms, not 50, after the
    // frame's 360 ms on the line.
    EXPECT_GE(elapsed, 5 * (360ms + 136ms));
    EXPECT_LT(elapsed, 5s);

    const CardSimStatus status = card.waitForStatus(atLeast("frames", 5), kStatusDeadline);
    EXPECT_EQ(status.number("frames"), 5);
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
    EXPECT_LT(Clock::now() - started, kHangGuard);
    EXPECT_EQ(card.status().number("line-xon-xoff"), 0);
}

TEST_F(LinkWithCard, InterruptEndsAnUnansweredExchangeAtOnceAndSendsNothingMore)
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

TEST_F(LinkWithCard, BlockThreeCarriesItsBytesAsHexText)
{
    startCard();
    ASSERT_TRUE(openLink(link));
    ASSERT_TRUE(link.sendFontBlock(3, blockOf(font, 3)));
    EXPECT_EQ(card.status().text("last-payload"), "J000C" + hexText(font, 3072, 1024));
}

TEST_F(LinkWithCard, BlockBeyondTheCardsAddressesIsRefusedUnsent)
{
    startCard();
    ASSERT_TRUE(openLink(link));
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
    const ExchangeResult refused = link.transact("J0000" + std::string(2049, '0'));
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().what, What::OutOfRange);
    ASSERT_TRUE(link.sendFontBlock(0, blockOf(font, 0)));
    EXPECT_EQ(card.status().number("frames"), 1);
}

TEST_F(LinkWithCard, CardStopsOnSigtermAndRemovesItsLink)
{
    startCard();
    ASSERT_TRUE(std::filesystem::is_symlink(card.linkPath()));
    EXPECT_TRUE(card.stop());
    EXPECT_FALSE(std::filesystem::is_symlink(card.linkPath()));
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
    EXPECT_FALSE(link.sendFontBlock(3, blockOf(font, 3)));
    EXPECT_LT(Clock::now() - started, kHangGuard);
}

class WholeUpload : public LinkWithCard {
protected:
    // Sends all 511 blocks and the closing command, and checks that the card now holds them.
    void uploadAndCheckTheImage()
    {
        const auto bytes = patternBytes(kLibrarySize, 7);
        ASSERT_TRUE(openLink(link));
        for (int block = 0; block < link.fontBlockCount(); ++block) {
            const ExchangeResult sent = link.sendFontBlock(block, blockOf(bytes, block));
            ASSERT_TRUE(sent) << "block " << block << ": " << described(sent);
        }
        const ExchangeResult closed = link.sendFinalize();
        ASSERT_TRUE(closed) << described(closed);

        const std::vector<unsigned char> image = card.image();
        ASSERT_EQ(image.size(), 523'264u);
        EXPECT_TRUE(std::equal(image.begin(), image.end(), bytes.begin()));
    }
};

TEST_F(WholeUpload, LeavesTheFilesFirst523264BytesInTheCard)
{
    startCard();
    uploadAndCheckTheImage();
    EXPECT_EQ(card.status().number("blocks"), 511);
}

TEST_F(WholeUpload, SurvivesAStrayXoffFromTheLine)
{
    // A link that obeyed XON/XOFF would stop sending at that byte and wait for an XON that never comes.
    startCard({"--stray-xoff", "100"});
    uploadAndCheckTheImage();
    // The stray byte spoils one answer, which costs one repeated frame.
    EXPECT_EQ(card.status().number("frames"), kFontBlockCount + 2);
}

} // namespace

}  // namespace glyphfeed
