/*
 * Tests cardsim itself through CardSimProcess. Stop signals must end it with status 0 and remove
 * its link. At its link path it must refuse a file, folder, FIFO or link to a file, yet replace a
 * leftover link to a pseudo-terminal. It must refuse status and image paths that are not regular
 * files before making the line, and leave alone whatever replaces its link while it runs. With
 * several card numbers, each card must keep only its own frames. Occupant helpers build what
 * stands at a path and return a check that it is unchanged.
 */
#include "cardsim_process.h"
#include "font_link.h"
#include "run_process.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr auto kExitDeadline = 5s;

// symlink_status looks at the path itself, so a link whose target is gone still counts.
bool linkExists(const std::string& path)
{
    return fs::is_symlink(fs::symlink_status(path));
}

struct StopSignalCase {
    const char* name;
    int signal;
};

const StopSignalCase kStopSignalCases[] = {
    {"Interrupt", SIGINT},
    {"Terminate", SIGTERM},
    {"HangUp", SIGHUP},
};

class StopSignal : public testing::TestWithParam<StopSignalCase> {};

// Besides a zero exit status and a removed link, the status counter hung-up must read 1 for each
// of the three signals.
TEST_P(StopSignal, EndsCleanlyAndRemovesTheLink)
{
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    ASSERT_TRUE(linkExists(card.linkPath()));
    ASSERT_TRUE(card.sendSignal(GetParam().signal));
    ASSERT_TRUE(card.waitForExit(kExitDeadline));
    EXPECT_EQ(card.exitCode(), 0);
    EXPECT_FALSE(linkExists(card.linkPath()));
    EXPECT_EQ(card.status().number("hung-up"), 1);
}

INSTANTIATE_TEST_SUITE_P(Signals, StopSignal, testing::ValuesIn(kStopSignalCases), RowName());

// Puts something at `path` and returns a check that it is still there, unchanged.
using Occupant = std::function<std::function<bool()>(const std::string& path, const std::string& folder)>;

// Each occupant writes known content and its check rereads it, so the check fails if cardsim
// removed, replaced or rewrote the thing.
std::function<bool()> regularFile(const std::string& path, const std::string&)
{
    std::ofstream(path) << "a user's own file";
    return [path] { return fs::is_regular_file(fs::symlink_status(path)) && readFile(path) == "a user's own file"; };
}

std::function<bool()> folderWithAFile(const std::string& path, const std::string&)
{
    fs::create_directory(path);
    std::ofstream(path + "/inside") << "kept";
    return [path] { return fs::is_directory(fs::symlink_status(path)) && readFile(path + "/inside") == "kept"; };
}

// Nobody writes into it: cardsim would wait for ever, should it open it.
std::function<bool()> fifo(const std::string& path, const std::string&)
{
    ::mkfifo(path.c_str(), 0600);
    return [path] { return fs::is_fifo(fs::symlink_status(path)); };
}

// The target sits in the card's folder, so cardsim's refusal mentions a path ending in /target,
// which the row's whatIsThere matches.
std::function<bool()> linkToAFile(const std::string& path, const std::string& folder)
{
    const std::string target = folder + "/target";
    std::ofstream(target) << "pointed at";
    fs::create_symlink(target, path);
    return [path, target] { return linkExists(path) && fs::read_symlink(path) == target && readFile(target) == "pointed at"; };
}

// The check compares the link's text only, so the named pseudo-terminal need not exist.
std::function<bool()> linkToAnotherTerminal(const std::string& path, const std::string&)
{
    fs::create_symlink("/dev/pts/999999", path);
    return [path] { return linkExists(path) && fs::read_symlink(path) == "/dev/pts/999999"; };
}

struct OccupiedLinkCase {
    const char* name;
    Occupant occupant;
    const char* whatIsThere = "";  // as the refusal names it
};

// whatIsThere is a fragment of cardsim's refusal naming the kind of thing found, searched for
// anywhere in its standard error.
const OccupiedLinkCase kRefusedCases[] = {
    {"RegularFile", regularFile, "那里是一个普通文件, "},
    {"Folder", folderWithAFile, "那里是一个文件夹, "},
    {"Fifo", fifo, "那里是一个命名管道 (FIFO), "},
    {"LinkToARegularFile", linkToAFile, "/target 的链接, "},
};

class OccupiedLinkPath : public testing::TestWithParam<OccupiedLinkCase> {};

TEST_P(OccupiedLinkPath, IsRefusedAndLeftAlone)
{
    CardSimProcess card;
    // The occupant goes in before start, in the folder the object created, so cardsim meets it
    // when making its link.
    const auto unchanged = GetParam().occupant(card.linkPath(), card.folder());
    ASSERT_TRUE(unchanged());
    EXPECT_NE(card.start(), "");
    ASSERT_TRUE(card.waitForExit(kExitDeadline));
    // Status 2 is cardsim's own refusal, distinct from a stop by signal, which gives -1.
    EXPECT_EQ(card.exitCode(), 2);
    EXPECT_NE(card.errorOutput().find("cardsim: 不替换 " + card.linkPath() + ": "), std::string::npos) << card.errorOutput();
    EXPECT_NE(card.errorOutput().find(GetParam().whatIsThere), std::string::npos) << card.errorOutput();
    EXPECT_TRUE(unchanged());
}

INSTANTIATE_TEST_SUITE_P(Occupants, OccupiedLinkPath, testing::ValuesIn(kRefusedCases), RowName());

std::function<bool()> linkToDevZero(const std::string& path, const std::string&)
{
    fs::create_symlink("/dev/zero", path);
    return [path] { return linkExists(path) && fs::read_symlink(path) == "/dev/zero"; };
}

struct NotAFileCase {
    const char* name;
    Occupant occupant;
    const char* kind;  // as the refusal names it
};

const NotAFileCase kNotAFileCases[] = {
    {"Fifo", fifo, "命名管道 (FIFO)"},
    {"LinkToDevZero", linkToDevZero, "字符设备"},
    {"Folder", folderWithAFile, "文件夹"},
};

class WrittenPathNotAFile : public testing::TestWithParam<NotAFileCase> {};

// The status file is first written once the card answers, the memory image only at the closing
// command: a path that can take neither is refused before the line is made, not found mid-upload.
TEST_P(WrittenPathNotAFile, IsRefusedAtOnceAndLeftAlone)
{
    // Each pass uses a fresh CardSimProcess, so the status path and the image path are tried in
    // separate folders.
    for (const bool atStatus : {true, false}) {
        SCOPED_TRACE(atStatus ? "--status" : "--image");
        CardSimProcess card;
        const std::string path = atStatus ? card.statusPath() : card.imagePath();
        const auto unchanged = GetParam().occupant(path, card.folder());
        ASSERT_TRUE(unchanged());
        EXPECT_NE(card.start(), "");
        ASSERT_TRUE(card.waitForExit(kExitDeadline));
        EXPECT_EQ(card.exitCode(), 2);
        EXPECT_EQ(card.errorOutput(), "cardsim: " + path + " 是" + GetParam().kind +
                                          ", 不是普通文件, 没有写入, 它保持原样; 请指定一个普通文件\n");
        EXPECT_TRUE(unchanged());
        EXPECT_FALSE(linkExists(card.linkPath()));
        if (!atStatus) {
            // A refused image path also leaves no status file, which shows the check comes before
            // anything is written.
            EXPECT_FALSE(fs::exists(card.statusPath()));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Occupants, WrittenPathNotAFile, testing::ValuesIn(kNotAFileCases), RowName());

TEST(LeftOverLink, ToAPseudoTerminalIsReplacedAndRemovedOnExit)
{
    CardSimProcess card;
    // The leftover link is made before start; cardsim must point it at its own terminal, which
    // devicePath reports.
    linkToAnotherTerminal(card.linkPath(), card.folder());
    ASSERT_EQ(card.start(), "");
    EXPECT_EQ(fs::read_symlink(card.linkPath()), card.devicePath());
    ASSERT_TRUE(card.stop());
    EXPECT_EQ(card.exitCode(), 0);
    EXPECT_FALSE(linkExists(card.linkPath()));
}

// These rows leave whatIsThere empty, since nothing is refused here; only the occupant matters.
const OccupiedLinkCase kReplacementCases[] = {
    {"RegularFile", regularFile},
    {"Folder", folderWithAFile},
    {"LinkToARegularFile", linkToAFile},
    {"LinkToAnotherTerminal", linkToAnotherTerminal},
};

class LinkReplacedWhileRunning : public testing::TestWithParam<OccupiedLinkCase> {};

TEST_P(LinkReplacedWhileRunning, IsLeftAloneOnExit)
{
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    // The link is removed and something else put in its place while cardsim runs; on stop, cardsim
    // must leave that thing as it is.
    fs::remove(card.linkPath());
    const auto unchanged = GetParam().occupant(card.linkPath(), card.folder());
    ASSERT_TRUE(card.stop());
    EXPECT_EQ(card.exitCode(), 0);
    EXPECT_TRUE(unchanged());
}

INSTANTIATE_TEST_SUITE_P(Replacements, LinkReplacedWhileRunning, testing::ValuesIn(kReplacementCases), RowName());

// A link to card `cardNumber` (CardA) on cardsim's line.
bool openLinkTo(FontLink& link, const CardSimProcess& card, int cardNumber, int readTimeoutMs = 1000)
{
    // A CardA link at 57600 baud to the given card number through cardsim's link path; open's
    // result says whether it worked.
    LinkParameters parameters;
    parameters.cardType = static_cast<int>(CardKind::CardA);
    parameters.port = {0, card.linkPath()};
    parameters.baudRate = 57600;
    parameters.cardNumber = cardNumber;
    parameters.readTimeoutMs = readTimeoutMs;
    parameters.display = {128, 32, 0};
    return link.open(parameters).ok();
}

std::vector<std::uint8_t> blocksOfPattern(int count, unsigned seed)
{
    // Fills count blocks of kFontBlockSize bytes from a linear congruential generator, each byte
    // taken from bits 16 to 23 of the state. Seed 2 gives state 2 × 1103515245 + 12345 =
    // 2207042835, whose bits from 16 up are 0x838C, so the first byte is 0x8C; each card's seed
    // gives it different data.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kFontBlockSize);
    unsigned state = seed;
    for (auto& byte : bytes) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<std::uint8_t>(state >> 16);
    }
    return bytes;
}

// The image of a card that took the first blocks of `bytes` and nothing else.
std::vector<unsigned char> imageHolding(const std::vector<std::uint8_t>& bytes)
{
    // Bytes the card never received are expected to read 0xFF; bytes must be no longer than
    // kLibrarySize.
    std::vector<unsigned char> image(kLibrarySize, 0xFF);
    std::copy(bytes.begin(), bytes.end(), image.begin());
    return image;
}

TEST(CardsOnABus, EachCardKeepsWhatIsAddressedToIt)
{
    CardSimProcess card;
    // A single cardsim answering as cards 2 and 5 on the same line.
    ASSERT_EQ(card.start({"--card-number", "2,5"}), "");
    constexpr int kBlocks = 3;
    const std::pair<int, std::vector<std::uint8_t>> fonts[] = {{2, blocksOfPattern(kBlocks, 2)},
                                                               {5, blocksOfPattern(kBlocks, 5)}};
    // The two cards' frames take turns on the line.
    for (int block = 0; block < kBlocks; ++block) {
        for (const auto& [number, bytes] : fonts) {
            // A fresh link is opened for every frame.
            FontLink link;
            ASSERT_TRUE(openLinkTo(link, card, number));
            const FontBlock blockBytes(bytes.data() + blockOffset(block), kFontBlockSize);
            const ExchangeResult sent = link.sendFontBlock(block, blockBytes);
            ASSERT_TRUE(sent) << "card " << number << " block " << block << ": failure "
                              << static_cast<int>(sent.failure().what);
        }
    }
    for (const auto& [number, bytes] : fonts) {
        FontLink link;
        ASSERT_TRUE(openLinkTo(link, card, number));
        ASSERT_TRUE(link.sendFinalize()) << "card " << number;
    }

    for (const auto& [number, bytes] : fonts) {
        SCOPED_TRACE("card " + std::to_string(number));
        EXPECT_TRUE(card.image(number) == imageHolding(bytes));
    }
    // With card numbers given, no unnumbered image is saved; each card writes its own numbered
    // image file.
    EXPECT_FALSE(fs::exists(card.imagePath()));
    const CardSimStatus status = card.status();
    // Totals count both cards, 2 × 3 = 6 blocks and 2 closing commands, while ofCard splits them
    // per card.
    EXPECT_EQ(status.number("blocks"), 2 * kBlocks);
    EXPECT_EQ(status.number("finalized"), 2);
    EXPECT_EQ(status.ofCard(2, "blocks"), kBlocks);
    EXPECT_EQ(status.ofCard(5, "blocks"), kBlocks);
    EXPECT_EQ(status.ofCard(2, "finalized"), 1);
    EXPECT_EQ(status.ofCard(5, "finalized"), 1);
}

TEST(CardsOnABus, AFrameToANumberNotOnTheBusIsUnanswered)
{
    CardSimProcess card;
    ASSERT_EQ(card.start({"--card-number", "2,5"}), "");
    FontLink link;
    // Card 3 is not on the bus; a 100 ms read timeout keeps each unanswered attempt short.
    ASSERT_TRUE(openLinkTo(link, card, 3, 100));
    const auto bytes = blocksOfPattern(1, 3);
    const ExchangeResult sent = link.sendFontBlock(0, FontBlock(bytes.data(), kFontBlockSize));
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.failure().what, ExchangeFailure::What::NoAnswer);

    // The link can give up before cardsim's status file shows every frame, so this waits until
    // frames reaches kLinkAttempts.
    const CardSimStatus status =
        card.waitForStatus([](const CardSimStatus& s) { return s.number("frames") >= kLinkAttempts; }, kExitDeadline);
    // Every attempt reached cardsim and was rejected, none got a reply, and the two real cards
    // took nothing; a card not on the bus reads -1.
    EXPECT_EQ(status.number("rejected"), kLinkAttempts);
    EXPECT_EQ(status.number("replies"), 0);
    EXPECT_EQ(status.ofCard(2, "blocks"), 0);
    EXPECT_EQ(status.ofCard(5, "blocks"), 0);
    EXPECT_EQ(status.ofCard(3, "blocks"), -1);
}

} // namespace

}  // namespace glyphfeed
