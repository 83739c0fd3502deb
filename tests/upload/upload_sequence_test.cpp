/*
 * Runs UploadSequence against a card emulator process, reached through the COM1 entry of isolated
 * settings. The fixture writes hz16.lib into a scratch folder that is also the working directory.
 * Members are declared so the settings and the folder exist before the working directory moves and
 * the card starts, and they go in reverse order. Tests drive the sequence one sendNextBlock at a
 * time. Afterwards they read the emulator's counters and stored image to see what the card
 * received, and check that COM1 was released.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "cardsim_process.h"
#include "scratch_directory.h"
#include "started_sequence.h"
#include "table_rows.h"
#include "upload_sequence.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

// The emulated card on COM1, and a working folder holding the font library.
class UploadSequenceTest : public testing::Test {
protected:
    // Starts the emulator, points COM1 at its link, then writes the library and keeps its bytes to
    // compare with the card's image. A failed start returns from this helper before COM1 is
    // mapped.
    void startCard(const std::vector<std::string>& options)
    {
        const std::string error = card.start(options);
        ASSERT_EQ(error, "");
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
        font = writeFontFixture(folder.file("hz16.lib"));
    }

    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-test"};
    WorkingDirectoryScope inFolder{folder.path()};
    CardSimProcess card;
    std::vector<unsigned char> font;
};

TEST_F(UploadSequenceTest, ClosingCommandNotAcknowledgedFailsTheUpload)
{
    startCard({"--access-code", "0000000000000000"});
    // A short read timeout: the card's silence costs five attempts of it.
    UploadSequence sequence(100);
    ASSERT_TRUE(startOnCom1(sequence));
    // The first kFontBlockCount - 1 calls each report Progress, and the call after them is the one
    // that ends with the closing command.
    for (int block = 1; block < kFontBlockCount; ++block) {
        const UploadSequence::StepResult step = sequence.sendNextBlock();
        ASSERT_TRUE(step && *step == UploadSequence::Step::Progress) << block;
    }

    const UploadSequence::StepResult last = sequence.sendNextBlock();
    // The card refuses to answer the closing command, so the step fails after kLinkAttempts
    // attempts with NoAnswer, giving blockIndex kFontBlockCount.
    ASSERT_FALSE(last);
    EXPECT_EQ(last.failure().what, StepFailure::What::ClosingCommand);
    EXPECT_EQ(last.failure().blockIndex, kFontBlockCount);
    EXPECT_EQ(last.failure().exchange.what, ExchangeFailure::What::NoAnswer);
    EXPECT_EQ(last.failure().exchange.attempts, kLinkAttempts);
    // A failed step leaves the sequence stopped and COM1 free.
    EXPECT_FALSE(sequence.isRunning());
    EXPECT_TRUE(com1IsFree());
    const CardSimStatus status = card.status();
    // Every block reached the card, but nothing was finalized, and the emulator counted at least
    // one refusal.
    EXPECT_EQ(status.number("blocks"), kFontBlockCount);
    EXPECT_EQ(status.number("finalized"), 0);
    EXPECT_GE(status.number("refused"), 1);
}

// After a new library is renamed over hz16.lib mid-run, the card's image still equals the bytes
// written before the run began.
TEST_F(UploadSequenceTest, FileReplacedDuringTheUploadChangesNothingTheCardReceives)
{
    startCard({});
    UploadSequence sequence;
    ASSERT_TRUE(startOnCom1(sequence));
    ASSERT_TRUE(sequence.sendNextBlock());
    // As mkfontlib replaces a library: a new file renamed over the old one.
    writePatternFile(folder.file("new.lib"), kUploadedBytes, 99);
    std::filesystem::rename(folder.file("new.lib"), folder.file("hz16.lib"));
    UploadSequence::StepResult step = sequence.sendNextBlock();
    // Steps until one is not Progress, so a failure or Succeeded ends the loop.
    while (step && *step == UploadSequence::Step::Progress)
        step = sequence.sendNextBlock();
    ASSERT_TRUE(step && *step == UploadSequence::Step::Succeeded);
    const std::vector<unsigned char> image = card.image();
    ASSERT_EQ(image.size(), kUploadedBytes);
    EXPECT_TRUE(std::equal(image.begin(), image.end(), font.begin()));
}

// One row: a test name and the four link values it stores.
struct WideCase {
    const char* name;
    LinkSettings settings;
};

// Values a hand-edited file may hold that would pass as valid ones if cut to the link's 16 bits.
const WideCase kWideCases[] = {
    {"CardType65600IsNot64", {65600, 1, 28800, 0}},
    {"Port65537IsNotCom1", {64, 65537, 28800, 0}},
    {"Rate123136IsNot57600", {80, 1, 123136, 0}},
    {"Number65536IsNot0", {64, 1, 28800, 65536}},
};

// The sequence fixture, run once per WideCase row.
class UploadSequenceWide : public UploadSequenceTest, public testing::WithParamInterface<WideCase> {};

// Each row holds one value past 16 bits whose low 16 bits form a valid value, for example 65600 =
// 65536 + 64.
TEST_P(UploadSequenceWide, ValuesBeyondTheLinksRangeAreRefusedNotWrapped)
{
    startCard({});
    UploadSequence sequence;
    const Status<LinkOpenFailure> refused = startOnCom1(sequence, GetParam().settings);
    // Starting must fail as a Parameter failure and leave the sequence stopped.
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().what, LinkOpenFailure::What::Parameter);
    EXPECT_FALSE(sequence.isRunning());
    // The same values cut to 16-bit types start successfully, so the refusal above comes from the
    // width alone, not from the low bits.
    const LinkSettings wrapped{static_cast<std::int16_t>(GetParam().settings.cardType),
                               static_cast<std::int16_t>(GetParam().settings.commPort),
                               static_cast<std::uint16_t>(GetParam().settings.baudRate),
                               static_cast<std::int16_t>(GetParam().settings.cardNumber)};
    EXPECT_TRUE(startOnCom1(sequence, wrapped)) << "the wrapped values are valid";
}

INSTANTIATE_TEST_SUITE_P(Settings, UploadSequenceWide, testing::ValuesIn(kWideCases), RowName());

}  // namespace

}  // namespace glyphfeed
