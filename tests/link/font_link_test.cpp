/*
 * Tests FontLink::open's argument checks, and the link's behaviour against the emulated card. A
 * table of parameter rows drives open with a path that does not exist. Each row is either refused
 * with the bad parameter named, or passes the checks and fails on the device with ENOENT. The
 * LinkWithCard tests start the card, open the link through openLink and read the card's status
 * counters. They cover a held port, slow pacing, the card's shutdown on SIGTERM, and a read error
 * caused by swapping the link's descriptor.
 */
#include "link_with_card.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using What = ExchangeFailure::What;

// COM numbers count from 1 while device names count from 0, so COM1 is /dev/ttyS0 and COM8 is
// /dev/ttyS7.
TEST(DefaultDevice, ComNumberCountsFromTtyS0)
{
    EXPECT_EQ(defaultComDevice(1), "/dev/ttyS0");
    EXPECT_EQ(defaultComDevice(8), "/dev/ttyS7");
}

// One row for FontLink::open: card type, port, rate and card number, then the display's width,
// height and colour mode, and the parameter the open must name when it refuses.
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

// The rows mark the limits the checks keep. Ports run from 0 to 8, and card numbers from 0 to 63.
// On card type 64, rate 14400 is taken and 19200 refused, and the display may be up to 1024 × 64
// in colour mode 0 or 1. On card type 80, width may be up to 896, and height up to 256 in colour
// mode 1 or 512 in mode 0.
class OpenChecks : public testing::TestWithParam<OpenCase> {};

TEST_P(OpenChecks, RefuseBadArgumentsBeforeAnyDevice)
{
    const OpenCase& row = GetParam();
    // A path under the test's temporary folder that is never created, so a row that passes the
    // checks fails with ENOENT and no real port is touched.
    const std::string missing = testing::TempDir() + "/no-such-line";
    LinkParameters parameters{row.cardType, {row.port, missing}, row.rate, row.cardNumber, 1000,
                              {row.width, row.height, row.colourMode}};
    FontLink link;
    const Status<LinkOpenFailure> opened = link.open(parameters);
    ASSERT_FALSE(opened);
    // A failed open leaves the link closed.
    EXPECT_FALSE(link.isOpen());
    // A refused row must fail as Parameter; every other row fails as Device, because the path is
    // missing.
    EXPECT_EQ(opened.failure().what, row.refused ? LinkOpenFailure::What::Parameter : LinkOpenFailure::What::Device);
    if (row.refused) {
        EXPECT_EQ(opened.failure().parameter, *row.refused);
    } else {
        // Rows with a COM number expect this path too, so open tries the port's given path rather
        // than the COM number's default device.
        EXPECT_EQ(opened.failure().device, missing);
        EXPECT_EQ(opened.failure().error, ENOENT);
    }
}

// Port 0 means the path itself is the device, so an empty path is then refused. A COM number with
// an empty path passes the checks and fails at the empty device name.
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
    // Clearing only the path turns the same parameters from a device failure into a Port refusal
    // reported with value 0.
    direct.port.device.clear();
    const Status<LinkOpenFailure> unnamed = link.open(direct);
    ASSERT_FALSE(unnamed);
    EXPECT_EQ(unnamed.failure().what, LinkOpenFailure::What::Parameter);
    EXPECT_EQ(unnamed.failure().parameter, LinkOpenFailure::Parameter::Port);
    EXPECT_EQ(unnamed.failure().value, 0);
}

// RowName() builds each instance's name from its row.
INSTANTIATE_TEST_SUITE_P(Arguments, OpenChecks, testing::ValuesIn(kOpenCases), RowName());

TEST_F(LinkWithCard, AnotherLinkCannotOpenAHeldPort)
{
    startCard();
    FontLink other;
    ASSERT_TRUE(openLink(link));
    // A second FontLink on a port that an open link holds is refused as busy. The failure names
    // the link path it was given.
    const Status<LinkOpenFailure> held = openLink(other);
    ASSERT_FALSE(held);
    EXPECT_EQ(held.failure().what, LinkOpenFailure::What::Device);
    EXPECT_EQ(held.failure().device, card.linkPath());
    EXPECT_EQ(held.failure().error, EBUSY);

    // Closing the first link lets go of the port, so the same second link can now open it.
    link.close();
    EXPECT_TRUE(openLink(other));
}

TEST_F(LinkWithCard, CardPacedAtTheLowestRateAcknowledgesTheFirstAttempt)
{
    // The frame takes 2.16 s on the line, longer than the reply's own timeout: that time must not
    // start before the frame could have arrived, whatever the port reports of its queue.
    startCard({"--pace", "9600"});
    // The link runs at 9600 to match the card's pacing.
    ASSERT_TRUE(openLink(link, 1000, 9600));
    const ExchangeResult sent = link.sendFontBlock(1, blockOf(font, 1));
    ASSERT_TRUE(sent) << described(sent);
    // One attempt and one frame at the card show that the reply timer did not run out while the
    // frame was still being sent, which would have sent the frame again.
    EXPECT_EQ(sent->attempts, 1);
    EXPECT_EQ(card.status().number("frames"), 1);
}

TEST_F(LinkWithCard, CardStopsOnSigtermAndRemovesItsLink)
{
    startCard();
    // The card's link path is a symbolic link while the card runs; stopping the card must remove
    // it.
    ASSERT_TRUE(std::filesystem::is_symlink(card.linkPath()));
    EXPECT_TRUE(card.stop());
    EXPECT_FALSE(std::filesystem::is_symlink(card.linkPath()));
}

// A descriptor of this process, other than `except`, open on `device`; -1 when there is none.
int descriptorOn(const std::string& device, int except)
{
    // Each entry of /proc/self/fd is named by a descriptor number and links to what that
    // descriptor has open.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // With the error_code overload, an entry whose descriptor is gone by the time it is read
        // does not throw; it reads as an empty path and never matches.
        std::error_code error;
        const int fd = std::atoi(entry.path().filename().c_str());
        if (fd != except && std::filesystem::read_symlink(entry.path(), error) == device)
            return fd;
    }
    return -1;
}

TEST_F(LinkWithCard, AFailingReadIsReportedWithTheSystemsError)
{
    startCard();
    // Opened before the link takes the line exclusively, this descriptor may only write: put in
    // place of the link's own, the frame still reaches the card, and reading its answer fails as the
    // system says.
    const int writeOnly = ::open(card.devicePath().c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(writeOnly, 0);
    ASSERT_TRUE(openLink(link));
    // The link's descriptor is the one on the device other than writeOnly.
    const int linkFd = descriptorOn(card.devicePath(), writeOnly);
    ASSERT_GE(linkFd, 0);
    // dup2 puts the write-only file under the link's descriptor number, so the link keeps using
    // that number unchanged. writeOnly is closed afterwards because linkFd now refers to the same
    // open file.
    ASSERT_EQ(::dup2(writeOnly, linkFd), linkFd);
    ::close(writeOnly);

    const ExchangeResult read = link.sendFontBlock(0, blockOf(font, 0));
    ASSERT_FALSE(read);
    // Reading from a write-only descriptor fails with EBADF, which the exchange reports as
    // PortFailed carrying that error.
    EXPECT_EQ(read.failure().what, What::PortFailed) << described(read);
    EXPECT_EQ(read.failure().error, EBADF);
    // A failing system is not asked again.
    EXPECT_EQ(read.failure().attempts, 1);
    // Once the card has replied, it must have counted one frame: the frame got through before the
    // read failed, and no repeat followed.
    EXPECT_EQ(card.waitForStatus(atLeast("replies", 1), kStatusDeadline).number("frames"), 1);
}

} // namespace

}  // namespace glyphfeed
