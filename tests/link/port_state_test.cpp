// What the link leaves on a port and what it tells of one: the line's settings given back on every
// way out, the exclusive mode dropped, one that a killed holder left told apart from a port in use,
// and a path that is no terminal refused by its kind without waiting.
#include "cardsim_process.h"
#include "font_link.h"
#include "link_test_support.h"
#include "scratch_directory.h"
#include "serial_devices.h"
#include "table_rows.h"
#include "terminal_state.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <future>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using What = ExchangeFailure::What;

const std::vector<std::uint8_t> kFont = patternBytes(kFontBlockSize);
const FontBlock kBlock(kFont.data(), kFontBlockSize);

// How an upload leaves the link before it closes.
struct EndingCase {
    const char* name;
    std::vector<std::string> cardOptions;
    int readTimeoutMs;
    int rate;
    // Runs the exchange on the open link and closes it, or lets it go some other way.
    std::function<void(std::unique_ptr<FontLink>&, CardSimProcess&)> end;
};

void acknowledgedThenClosed(std::unique_ptr<FontLink>& link, CardSimProcess&)
{
    ASSERT_TRUE(link->sendFontBlock(0, kBlock));
    link->close();
}

void unansweredThenClosed(std::unique_ptr<FontLink>& link, CardSimProcess&)
{
    // The closing command's short frame keeps five unanswered attempts short.
    const ExchangeResult sent = link->sendFinalize();
    ASSERT_FALSE(sent);
    EXPECT_EQ(sent.failure().what, What::NoAnswer);
    link->close();
}

void interruptedThenClosed(std::unique_ptr<FontLink>& link, CardSimProcess& card)
{
    std::future<ExchangeResult> sent = std::async(std::launch::async, [&] { return link->sendFontBlock(0, kBlock); });
    card.waitForStatus(atLeast("frames", 1), kStatusDeadline);
    link->interrupt();
    ASSERT_EQ(sent.wait_for(kHangGuard), std::future_status::ready);
    EXPECT_EQ(sent.get().failure().what, What::Interrupted);
    link->close();
}

void acknowledgedThenDestroyed(std::unique_ptr<FontLink>& link, CardSimProcess&)
{
    ASSERT_TRUE(link->sendFontBlock(0, kBlock));
    link.reset();
}

const EndingCase kEndingCases[] = {
    {"AcknowledgedBlock", {}, 1000, 57600, acknowledgedThenClosed},
    {"AcknowledgedBlockAtARateWithoutSpeedConstant", {}, 1000, 28800, acknowledgedThenClosed},
    {"AcknowledgedBlockOnALineLeftWithTwoStopBits", {"--two-stop-bits"}, 1000, 57600, acknowledgedThenClosed},
    {"SilentCard", {"--silent"}, 100, 57600, unansweredThenClosed},
    {"InterruptWhileWaitingForTheAnswer", {"--silent"}, 1000, 57600, interruptedThenClosed},
    {"LinkDestroyedWhileOpen", {}, 1000, 57600, acknowledgedThenDestroyed},
};

class LineGivenBack : public testing::TestWithParam<EndingCase> {};

TEST_P(LineGivenBack, AsTheLinkFoundItWithoutTheExclusiveMode)
{
    const EndingCase& row = GetParam();
    CardSimProcess card;
    ASSERT_EQ(card.start(row.cardOptions), "");
    const std::optional<TerminalSettings> before = terminalSettings(card.devicePath());
    ASSERT_TRUE(before);
    ASSERT_EQ(card.status().number("line-raw"), 0);

    auto link = std::make_unique<FontLink>();
    ASSERT_TRUE(link->open(uploadTo(card.linkPath(), row.readTimeoutMs, row.rate)));
    EXPECT_EQ(isExclusive(card.devicePath()), true);
    row.end(link, card);

    // The card saw the line set up raw, so there was something to give back.
    EXPECT_EQ(card.waitForStatus(atLeast("frames", 1), kStatusDeadline).number("line-raw"), 1);
    EXPECT_EQ(terminalSettings(card.devicePath()), before);
    EXPECT_EQ(isExclusive(card.devicePath()), false);
}

INSTANTIATE_TEST_SUITE_P(Endings, LineGivenBack, testing::ValuesIn(kEndingCases), RowName());

// A process that holds the card's line through a link until it is killed, as an upload killed with
// SIGKILL does: nothing of the link's own runs at its end.
class KilledHolder {
public:
    explicit KilledHolder(const std::string& device)
    {
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        pid_ = ::fork();
        if (pid_ == 0) {
            FontLink link;
            const char opened = link.open(uploadTo(device)) ? 'y' : 'n';
            (void)!::write(ready[1], &opened, 1);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char opened = 'n';
        held_ = pid_ > 0 && ::read(ready[0], &opened, 1) == 1 && opened == 'y';
        ::close(ready[0]);
    }
    ~KilledHolder() { kill(); }

    bool held() const { return held_; }

    void kill()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool held_ = false;
};

TEST(ExclusiveMode, LeftByAKilledHolderIsToldApartFromAPortInUseAndAnAdministratorClearsIt)
{
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    KilledHolder holder(card.linkPath());
    ASSERT_TRUE(holder.held());
    {
        WithoutAdministratorRights user;
        FontLink link;
        const Status<LinkOpenFailure> inUse = link.open(uploadTo(card.linkPath()));
        ASSERT_FALSE(inUse);
        EXPECT_EQ(inUse.failure().error, EBUSY);
        EXPECT_FALSE(inUse.failure().leftExclusive) << "a program holds the port's lock";
        EXPECT_EQ(probeSerialDevice(card.linkPath()).state, DeviceProbe::State::Busy);
    }

    holder.kill();
    // The mode belongs to the terminal, which the card's end keeps open.
    EXPECT_EQ(isExclusive(card.devicePath()), true);
    {
        WithoutAdministratorRights user;
        FontLink link;
        const Status<LinkOpenFailure> left = link.open(uploadTo(card.linkPath()));
        ASSERT_FALSE(left);
        EXPECT_EQ(left.failure().what, LinkOpenFailure::What::Device);
        EXPECT_EQ(left.failure().error, EBUSY);
        EXPECT_TRUE(left.failure().leftExclusive);
        EXPECT_EQ(probeSerialDevice(card.linkPath()).state, DeviceProbe::State::LeftExclusive);
    }

    if (!hasAdministratorRights())
        GTEST_SKIP() << "only an administrator can clear the exclusive mode of a terminal others keep open";
    // What the advice's command does: an administrator opens the terminal in spite of the mode and clears it.
    const int fd = ::open(card.devicePath().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ioctl(fd, TIOCNXCL), 0);
    ::close(fd);
    WithoutAdministratorRights user;
    FontLink link;
    ASSERT_TRUE(link.open(uploadTo(card.linkPath())));
    EXPECT_TRUE(link.sendFontBlock(0, kBlock));
}

// A path that is no terminal device, made by the test.
struct NotATerminalCase {
    const char* name;
    std::function<std::string(const ScratchDirectory&)> make;
    FileKind kind;
};

std::string unixSocket(const ScratchDirectory& folder)
{
    const std::string path = folder.file("socket");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // The socket stays bound for the test's life; its descriptor is the test process's to leak.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 1) != 0)
        return {};
    return path;
}

const NotATerminalCase kNotATerminalCases[] = {
    {"RegularFile",
     [](const ScratchDirectory& folder) {
         std::ofstream(folder.file("plain")) << "not a serial port";
         return folder.file("plain");
     },
     FileKind::Regular},
    {"Folder", [](const ScratchDirectory& folder) { return folder.path().string(); }, FileKind::Directory},
    // Nobody writes into it: an open that waited for a writer would never end.
    {"Fifo",
     [](const ScratchDirectory& folder) {
         return ::mkfifo(folder.file("fifo").c_str(), 0600) == 0 ? folder.file("fifo") : std::string();
     },
     FileKind::Fifo},
    {"Socket", unixSocket, FileKind::Socket},
    {"DevNull", [](const ScratchDirectory&) { return std::string("/dev/null"); }, FileKind::CharacterDevice},
};

class NotATerminal : public testing::TestWithParam<NotATerminalCase> {};

TEST_P(NotATerminal, IsRefusedByItsKindWithoutWaiting)
{
    const ScratchDirectory folder("not-a-terminal");
    const std::string path = GetParam().make(folder);
    ASSERT_FALSE(path.empty()) << std::strerror(errno);

    auto opened = std::async(std::launch::async, [&] {
        FontLink link;
        return std::make_pair(link.open(uploadTo(path)), probeSerialDevice(path));
    });
    ASSERT_EQ(opened.wait_for(kHangGuard), std::future_status::ready);
    const auto [linkOpened, probe] = opened.get();
    ASSERT_FALSE(linkOpened);
    EXPECT_EQ(linkOpened.failure().what, LinkOpenFailure::What::NotASerialPort);
    EXPECT_EQ(linkOpened.failure().device, path);
    EXPECT_EQ(linkOpened.failure().kind, GetParam().kind);
    EXPECT_EQ(probe.state, DeviceProbe::State::NotASerialPort);
    EXPECT_EQ(probe.kind, GetParam().kind);
}

INSTANTIATE_TEST_SUITE_P(Paths, NotATerminal, testing::ValuesIn(kNotATerminalCases), RowName());

} // namespace

}  // namespace glyphfeed
