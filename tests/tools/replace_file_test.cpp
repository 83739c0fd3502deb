/*
 * Exercises replaceFile, TemporaryFile and removeStaleTemporaryFiles against real files in scratch
 * folders. Each test sets up a situation on disk and calls the function once. It then checks the
 * file's bytes, mode, owner and inode, and the folder's listing: success must leave only the
 * target, and failure must leave what was there before. Symlink cases and refused-target cases run
 * as table rows. Tests that change process-wide state, such as resource limits, signal handling or
 * a raised signal, run their body in a forked child through inChildProcess and report through its
 * exit code, which the parent reads and checks.
 */
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_files.h"

#include "file_kind_posix.h"
#include "replace_failure_text.h"
#include "replace_file.h"
#include "temporary_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

// Holding a 0 and a 255, these bytes are unlike any text, and a write that stopped at the zero
// byte would fail the byte comparison.
const std::vector<std::uint8_t> kNewContent{1, 2, 3, 0, 255};
// Compared after each failure, to show that the file being replaced kept its old bytes.
const std::string kOldContent = "the old library, which must survive a failure";

// Converts kNewContent to the unsigned char vector that readBytes returns, so the two compare
// directly with EXPECT_EQ.
std::vector<unsigned char> newBytes() { return {kNewContent.begin(), kNewContent.end()}; }

// Reads the whole file as a string, for comparing with kOldContent.
std::string contentOf(const std::string& path)
{
    const auto bytes = readBytes(path);
    return {bytes.begin(), bytes.end()};
}

// Sorted because directory_iterator gives no order, so listings taken before and after a call can
// be compared for equality.
std::vector<std::string> sortedEntries(const std::filesystem::path& folder)
{
    auto names = entryNames(folder);
    std::sort(names.begin(), names.end());
    return names;
}

// Uses lstat, so a symlink reports itself and not its target; a failed call records a test failure
// naming the path but still returns the zeroed struct.
struct stat statOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Runs `body` in a child process and waits for it: its exit status, or 128 plus the signal that ended it.
int inChildProcess(const std::function<int()>& body)
{
    // The child runs body and leaves through _exit, which skips atexit handlers, static
    // destructors and stack unwinding, so the child runs none of the parent's cleanup.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    // Retries waitpid when a signal interrupts it, so the status is read only after the child has
    // ended.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Example: a child ended by SIGINT (2) gives 130, and one whose body returns 12 gives 12.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// The old file holds 1000 bytes, more than the 5 new ones, so a write in place without truncating
// would leave trailing x's; the one-name listing shows no temporary file stayed beside it.
TEST(ReplaceFile, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    writeTextFile(path, std::string(1000, 'x'));
    const auto replaced = replaceFile(path, kNewContent);
    ASSERT_TRUE(replaced) << replaceFailureText(replaced.failure());
    EXPECT_EQ(readBytes(path), newBytes());
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"hz16.lib"});
}

// The temporary file is private while it is written; a new library is readable by all that the
// umask allows, as any newly made file.
TEST(ReplaceFile, GivesANewFileTheModeOfANewFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    // A known mask fixes the expected mode: 0666 masked by 022 gives 0644. The old mask is
    // restored before any assertion can leave the test.
    const mode_t oldMask = umask(022);
    const auto replaced = replaceFile(path, kNewContent);
    umask(oldMask);
    ASSERT_TRUE(replaced) << replaceFailureText(replaced.failure());
    EXPECT_EQ(statOf(path).st_mode & 07777, 0644u);
}

// A library someone kept private stays private, whatever the umask says.
TEST(ReplaceFile, KeepsThePermissionBitsOfTheFileItReplaces)
{
    // The modes include read-only 0444 and executable 0755, so both missing write bits and set
    // execute bits must carry over.
    for (const mode_t mode : {0600u, 0640u, 0444u, 0755u}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const ScratchDirectory dir("replace-file-test");
        const std::string path = dir.file("hz16.lib");
        writeTextFile(path, kOldContent);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        // With a zero mask, the mask cannot be what produces the expected bits; they can only come
        // from the file being replaced.
        const mode_t oldMask = umask(0);
        const auto replaced = replaceFile(path, kNewContent);
        umask(oldMask);
        ASSERT_TRUE(replaced) << replaceFailureText(replaced.failure());
        EXPECT_EQ(statOf(path).st_mode & 07777, mode);
        EXPECT_EQ(readBytes(path), newBytes());
    }
}

// Run as root (as the tests are in CI), the file belongs to someone else first.
TEST(ReplaceFile, KeepsOwnerAndGroupWhereItMaySetThem)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    writeTextFile(path, kOldContent);
    // Only root may give the file away; in other runs the test compares against the uid and gid
    // the file already had.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 8765), 0);
    }
    const struct stat before = statOf(path);
    const auto replaced = replaceFile(path, kNewContent);
    ASSERT_TRUE(replaced) << replaceFailureText(replaced.failure());
    const struct stat after = statOf(path);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_NE(after.st_ino, before.st_ino) << "the file must be replaced in one step, not written in place";
}

// One symlink layout. When targetExists is false the link dangles, and replaceFile must create the
// file it points to.
struct LinkCase {
    const char* name;
    // Makes the link "library" in `links` and returns the file it leads to, in `targets`.
    std::string (*make)(const ScratchDirectory& links, const ScratchDirectory& targets);
    bool targetExists;
};

// Each maker puts the link in one folder and its target in the other, so the links folder holding
// only "library" afterwards shows nothing was created beside the link.
const LinkCase kLinkCases[] = {
    {"absolute_link",
     [](const ScratchDirectory& links, const ScratchDirectory& targets) {
         std::filesystem::create_symlink(targets.file("real.lib"), links.file("library"));
         return targets.file("real.lib");
     },
     true},
    {"relative_link",
     [](const ScratchDirectory& links, const ScratchDirectory& targets) {
         // The link text is relative to the links folder, so it resolves from the link's own
         // folder and not from the working directory.
         std::filesystem::create_symlink(std::filesystem::relative(targets.file("real.lib"), links.path()),
                                         links.file("library"));
         return targets.file("real.lib");
     },
     true},
    {"link_to_a_link",
     [](const ScratchDirectory& links, const ScratchDirectory& targets) {
         // middle holds the bare name real.lib, which resolves against the targets folder where
         // middle lies, so reaching the file takes two hops.
         std::filesystem::create_symlink("real.lib", targets.file("middle"));
         std::filesystem::create_symlink(targets.file("middle"), links.file("library"));
         return targets.file("real.lib");
     },
     true},
    {"dangling_link",
     [](const ScratchDirectory& links, const ScratchDirectory& targets) {
         // new.lib is never written, so the link points at nothing and the replacement must create
         // it.
         std::filesystem::create_symlink(targets.file("new.lib"), links.file("library"));
         return targets.file("new.lib");
     },
     false},
};

class ReplaceThroughLink : public testing::TestWithParam<LinkCase> {};

// The link stays a link and its target, in its own folder, gets the new content; no temporary
// file is left in either folder.
TEST_P(ReplaceThroughLink, ReplacesTheTargetAndKeepsTheLink)
{
    const ScratchDirectory links("replace-file-test");
    const ScratchDirectory targets("replace-file-test");
    const std::string target = GetParam().make(links, targets);
    // Only existing targets get old content and mode 0600, the mode later checked to carry over.
    if (GetParam().targetExists) {
        writeTextFile(target, kOldContent);
        ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    }
    // The link text is saved to show afterwards that the link was neither rewritten nor replaced
    // by a regular file.
    const auto linkBefore = std::filesystem::read_symlink(links.file("library"));
    // Skipped for a dangling link, because there the targets folder gains new.lib and its listing
    // changes.
    const auto targetsBefore = GetParam().targetExists ? sortedEntries(targets.path()) : std::vector<std::string>();

    const auto replaced = replaceFile(links.file("library"), kNewContent);

    ASSERT_TRUE(replaced) << replaceFailureText(replaced.failure());
    EXPECT_TRUE(std::filesystem::is_symlink(links.file("library")));
    EXPECT_EQ(std::filesystem::read_symlink(links.file("library")), linkBefore);
    EXPECT_EQ(readBytes(target), newBytes());
    EXPECT_EQ(entryNames(links.path()), std::vector<std::string>{"library"});
    if (GetParam().targetExists) {
        // The same sorted listing means no temporary file remained next to the target.
        EXPECT_EQ(sortedEntries(targets.path()), targetsBefore);
        EXPECT_EQ(statOf(target).st_mode & 07777, 0600u);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ReplaceThroughLink, testing::ValuesIn(kLinkCases), RowName());

// A terminal's device, which a test can open without privileges and which no file can replace
// even if the code were wrong.
class PseudoTerminal {
public:
    // Opens a pseudo-terminal master. path_ is set only when granting and unlocking succeed, so an
    // empty path means no device is at hand, which the device rows assert.
    PseudoTerminal() : fd_(::posix_openpt(O_RDWR | O_NOCTTY))
    {
        if (fd_ >= 0 && ::grantpt(fd_) == 0 && ::unlockpt(fd_) == 0)
            path_ = ::ptsname(fd_);
    }
    ~PseudoTerminal()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    const std::string& path() const { return path_; }

private:
    int fd_;
    std::string path_;
};

// Binds a local socket at `path` for the object's life.
class BoundSocket {
public:
    // Binding creates the socket's entry at path in the file system, which the socket rows use as
    // the thing to refuse.
    explicit BoundSocket(const std::string& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The copy stops one byte short of sun_path's size, so the zeroed last byte stays as the
        // terminator.
        path.copy(address.sun_path, sizeof address.sun_path - 1);
        // bound_ records success for the test to assert, since a constructor cannot return it.
        bound_ = ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~BoundSocket() { ::close(fd_); }
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;
    bool bound() const { return bound_; }

private:
    int fd_;
    bool bound_ = false;
};

// In throughLink rows the thing is named through a symlink "library" that points at it, so the
// failure must report both names.
struct RefusedCase {
    const char* name;
    FileKind kind;
    bool throughLink;
};

class RefusedTarget : public testing::TestWithParam<RefusedCase> {};

// What is not a regular file is refused before anything is made, and stays what it was.
TEST_P(RefusedTarget, IsLeftAsItWasWithAMessageThatSaysWhatItIs)
{
    const RefusedCase& row = GetParam();
    const ScratchDirectory dir("replace-file-test");
    // Opened for every row, though only the device rows use its path.
    const PseudoTerminal terminal;
    std::string thing = dir.file("thing");
    // Declared outside the switch so the socket stays bound while replaceFile runs.
    std::unique_ptr<BoundSocket> socket;
    switch (row.kind) {
    case FileKind::Directory:
        // The folder gets a file inside, so any removal or renaming of the folder would show up as
        // lost content.
        std::filesystem::create_directory(thing);
        writeTextFile(dir.file("thing/inside"), kOldContent);
        break;
    case FileKind::Fifo:
        ASSERT_EQ(::mkfifo(thing.c_str(), 0600), 0);
        break;
    case FileKind::Socket:
        socket = std::make_unique<BoundSocket>(thing);
        ASSERT_TRUE(socket->bound());
        break;
    case FileKind::CharacterDevice:
        ASSERT_FALSE(terminal.path().empty()) << "no pseudo-terminal";
        // For a device, thing becomes the terminal's path outside dir, so it never shows in dir's
        // listing.
        thing = terminal.path();
        break;
    default:
        FAIL() << "no such row";
    }
    std::string named = thing;
    if (row.throughLink) {
        named = dir.file("library");
        std::filesystem::create_symlink(thing, named);
    }
    // Taken after the link is made, so the listing includes it; a temporary file left behind would
    // make the two listings differ.
    const auto entriesBefore = sortedEntries(dir.path());

    const auto replaced = replaceFile(named, kNewContent);

    ASSERT_FALSE(replaced);
    const ReplaceFailure& failure = replaced.failure();
    // NotRegular is the expected step for every row, so each kind is refused at that step.
    EXPECT_EQ(failure.step, ReplaceStep::NotRegular);
    EXPECT_EQ(failure.kind, row.kind);
    // failure.path is the resolved thing, while failure.named holds the link name only when a link
    // was used, and is empty otherwise.
    EXPECT_EQ(failure.path, thing);
    EXPECT_EQ(failure.named, row.throughLink ? named : "");
    // The thing must still be of the same kind after the call.
    EXPECT_EQ(fileKindOf(statOf(thing).st_mode), row.kind);
    EXPECT_EQ(sortedEntries(dir.path()), entriesBefore);
    if (row.kind == FileKind::Directory) {
        EXPECT_EQ(contentOf(dir.file("thing/inside")), kOldContent);
    }

    const std::string text = replaceFailureText(failure);
    // Checked as a substring, so the message may carry other text around the path, the kind's name
    // and the fixed wording.
    EXPECT_NE(text.find(thing + " 是" + fileKindName(row.kind) + ", 不是普通文件"), std::string::npos) << text;
    if (row.throughLink) {
        // Through a link, the text must also name the link and the thing it points to.
        EXPECT_NE(text.find(named + " 指向的 " + thing), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RefusedTarget,
                         testing::Values(RefusedCase{"folder", FileKind::Directory, false},
                                         RefusedCase{"fifo", FileKind::Fifo, false},
                                         RefusedCase{"socket", FileKind::Socket, false},
                                         RefusedCase{"device", FileKind::CharacterDevice, false},
                                         RefusedCase{"link_to_a_device", FileKind::CharacterDevice, true},
                                         RefusedCase{"link_to_a_folder", FileKind::Directory, true}), RowName());

// a and b point at each other, so resolving either never ends; the failure must come at the
// inspect step with ELOOP, and both links must survive.
TEST(ReplaceFile, LinksInACircleAreReportedNotFollowedForEver)
{
    const ScratchDirectory dir("replace-file-test");
    std::filesystem::create_symlink("b", dir.file("a"));
    std::filesystem::create_symlink("a", dir.file("b"));
    const auto replaced = replaceFile(dir.file("a"), kNewContent);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.failure().step, ReplaceStep::Inspect);
    EXPECT_EQ(replaced.failure().error, ELOOP);
    EXPECT_EQ(sortedEntries(dir.path()), (std::vector<std::string>{"a", "b"}));
}

TEST(ReplaceFile, MissingFolderIsReportedAndLeavesNothing)
{
    const ScratchDirectory dir("replace-file-test");
    // The parent folder is missing, so even the temporary file cannot be made; the message names
    // that folder and gives the error's text, and dir stays empty.
    const auto replaced = replaceFile(dir.file("missing/hz16.lib"), kNewContent);
    ASSERT_FALSE(replaced);
    EXPECT_EQ(replaced.failure().step, ReplaceStep::CreateTemporary);
    EXPECT_EQ(replaceFailureText(replaced.failure()),
              "无法在 " + dir.file("missing") + " 中创建临时文件: 没有那个文件或文件夹");
    EXPECT_TRUE(entryNames(dir.path()).empty());
}

// Past the file-size limit the kernel sends SIGXFSZ, which would end the process with the
// temporary file left behind; instead the write fails, the file goes and the old one stays.
TEST(ReplaceFile, FileSizeLimitFailsTheWriteAndLeavesTheOldFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    writeTextFile(path, kOldContent);
    // 100000 bytes, ten times the 10000-byte limit set in the child, so the write must cross the
    // limit.
    const std::vector<std::uint8_t> large(100000, 0x5A);
    // Runs in a child, so the limit and any change to SIGXFSZ handling stay in that process; the
    // parent then inspects what the child left.
    const int status = inChildProcess([&] {
        // The soft and hard limits are both 10000 bytes.
        const rlimit limit{10000, 10000};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 10;
        const auto replaced = replaceFile(path, large);
        if (replaced)
            return 11;
        // Only a failure at the write step with EFBIG passes; write reports EFBIG when crossing
        // the limit does not end the process.
        if (replaced.failure().step != ReplaceStep::Write || replaced.failure().error != EFBIG)
            return 12;
        // The process's own handling of SIGXFSZ is back as it was.
        struct sigaction action {};
        ::sigaction(SIGXFSZ, nullptr, &action);
        return action.sa_handler == SIG_DFL ? 0 : 13;
    });
    EXPECT_EQ(status, 0) << "10: no limit set, 11: replaced, 12: another failure, 13: SIGXFSZ not restored, "
                            "128+" << SIGXFSZ << ": killed by SIGXFSZ";
    // After the child has ended, only the old file with its old bytes may remain.
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"hz16.lib"});
    EXPECT_EQ(contentOf(path), kOldContent);
}

class EndingSignal : public testing::TestWithParam<int> {};

// A signal that ends the process while the new file is being written takes the file with it, and
// the process still ends by that signal, as its parent expects.
TEST_P(EndingSignal, RemovesTheTemporaryFileAndStillEndsTheProcess)
{
    const int signal = GetParam();
    const ScratchDirectory dir("replace-file-test");
    const int status = inChildProcess([&] {
        // Only the temporary file is made; creating it alone must add exactly one entry to the
        // empty folder.
        auto temporary = TemporaryFile::create(dir.path().string(), "hz16.lib");
        if (!temporary)
            return 10;
        if (entryNames(dir.path()).size() != 1)
            return 11;
        ::raise(signal);
        // Reached only if raise returned, that is, if the signal did not end the child.
        return 12;
    });
    // 128 plus the signal means the child died by it, for example 130 for SIGINT; any plain exit
    // code means the signal was absorbed.
    EXPECT_EQ(status, 128 + signal) << "10: not created, 11: not there, 12: the signal did not end the process";
    // The empty folder shows the file was removed before the process ended.
    EXPECT_TRUE(entryNames(dir.path()).empty());
}

// sigabbrev_np gives each signal's short name, so the rows are named after their signals.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const testing::TestParamInfo<int>& row) { return std::string(sigabbrev_np(row.param)); });

// A signal the process ignores or handles itself is its own business: the temporary file stays
// until it goes, and then the process's handling is as it was.
TEST(TemporaryFile, LeavesSignalsTheProcessHandlesItselfAlone)
{
    const ScratchDirectory dir("replace-file-test");
    // The child ignores SIGTERM before the temporary file exists, so the file is made while that
    // setting is in force.
    const int status = inChildProcess([&] {
        ::signal(SIGTERM, SIG_IGN);
        {
            // The inner block ends the file's life before the checks, so its removal on
            // destruction can be observed.
            auto temporary = TemporaryFile::create(dir.path().string(), "hz16.lib");
            if (!temporary)
                return 10;
            ::raise(SIGTERM);
            // The ignored SIGTERM must not have removed the file.
            if (entryNames(dir.path()).size() != 1)
                return 11;
        }
        struct sigaction term {};
        struct sigaction interrupt {};
        ::sigaction(SIGTERM, nullptr, &term);
        ::sigaction(SIGINT, nullptr, &interrupt);
        // SIGTERM must still be ignored and SIGINT at its default, so any handling changed while
        // the file lived is back as before.
        if (term.sa_handler != SIG_IGN || interrupt.sa_handler != SIG_DFL)
            return 12;
        // Once the object is gone, the file must be gone too.
        return entryNames(dir.path()).empty() ? 0 : 13;
    });
    EXPECT_EQ(status, 0) << "10: not created, 11: removed by an ignored signal, 12: handling not restored, "
                            "13: left behind";
}

// Makes `path` as a killed run leaves a temporary file, last written `age` ago.
void leaveTemporaryFile(const std::string& path, std::chrono::seconds age)
{
    // The content does not matter; in the stale test, name and age are what tell the files apart.
    writeTextFile(path, "half a library");
    // Backdates the modification time by age on the file system's clock, so 2min makes a file old
    // and 0s keeps it fresh.
    const auto then = std::filesystem::file_time_type::clock::now() - age;
    std::filesystem::last_write_time(path, then);
}

// A killed run leaves its temporary file behind: only files of the pattern that are old and that
// no living replacer holds are removed; other files, fresh ones and held ones stay.
TEST(StaleTemporaryFiles, OnlyOldOnesOfTheTargetsPatternThatNobodyHoldsAreRemoved)
{
    using namespace std::chrono_literals;
    const ScratchDirectory dir("replace-test");
    const std::string target = dir.file("hz16.lib");
    writeTextFile(target, kOldContent);
    // A dot, the target's name, a dot and six characters, and two minutes old: the one file
    // expected to be removed.
    leaveTemporaryFile(dir.file(".hz16.lib.Ab3dE9"), 2min);
    // Right pattern but fresh, so it stays.
    leaveTemporaryFile(dir.file(".hz16.lib.fresh1"), 0s);
    // Old, with six characters, but made for another target.
    leaveTemporaryFile(dir.file(".other.lib.Ab3dE9"), 2min);
    // Seven characters after the last dot, one more than the removed file has.
    leaveTemporaryFile(dir.file(".hz16.lib.toolong7"), 2min);
    // Lacks the leading dot.
    leaveTemporaryFile(dir.file("hz16.lib.Ab3dE9"), 2min);
    // A live TemporaryFile, backdated like the others, so only its being held can keep it.
    auto held = TemporaryFile::create(dir.path().string(), "hz16.lib");
    ASSERT_TRUE(held);
    const auto then = std::filesystem::file_time_type::clock::now() - 2min;
    std::filesystem::last_write_time((*held)->path(), then);
    // The held file's generated name is read back so it can be listed among the kept ones.
    const std::string heldName = std::filesystem::path((*held)->path()).filename().string();

    // The result lists full paths of removed files: only the one old, unheld, matching file.
    EXPECT_EQ(removeStaleTemporaryFiles(target), std::vector<std::string>{dir.file(".hz16.lib.Ab3dE9")});
    std::vector<std::string> kept{".hz16.lib.fresh1", ".hz16.lib.toolong7", ".other.lib.Ab3dE9", heldName,
                                  "hz16.lib", "hz16.lib.Ab3dE9"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(sortedEntries(dir.path()), kept);
    EXPECT_EQ(contentOf(target), kOldContent);
}

}  // namespace

}  // namespace glyphfeed
