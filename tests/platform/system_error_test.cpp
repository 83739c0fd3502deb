/*
 * Checks that systemErrorText gives the error_words Chinese for each errno whatever the locale, by
 * making real system calls fail the way the programs meet them. Each FailureCase's fail function
 * runs in a fresh ScratchDirectory and restores any limit, handler or signal mask it changed. It
 * returns errno, 0 when the call succeeded, or -1 when its own setup failed, and the test demands
 * a positive value before comparing the words. Errors that no test here can cause are checked by
 * code alone. An errno without words must come back as the system's text followed by its name.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <semaphore.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

#include "error_words.h"
#include "scratch_directory.h"
#include "system_error.h"
#include "terminal_state.h"

namespace glyphfeed {

namespace {

using namespace error_words;

// Each row makes the system fail as the programs meet it and gives back errno; 0 when nothing failed.
struct FailureCase {
    const char* name;
    int (*fail)(const ScratchDirectory& scratch);
    const char* words;
};

// Lets gtest print a row by its name rather than by its raw bytes.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

// The call's errno when it failed, 0 when it did not.
int errorOf(long result) { return result < 0 ? errno : 0; }

int openError(const std::string& path, int flags)
{
    // The mode 0644 applies only when the flags include O_CREAT.
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
    if (fd < 0)
        return errno;
    ::close(fd);
    return 0;
}

std::string madeFile(const ScratchDirectory& scratch, const char* name)
{
    // Creates an empty file and returns its path; a failed open gives -1, and closing -1 simply
    // fails.
    const std::string path = scratch.file(name);
    ::close(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
    return path;
}

int terminalHeldExclusively(const ScratchDirectory&)
{
    int controller = -1;
    int terminal = -1;
    char name[256];
    // openpty returns both ends along with the terminal's name, so the terminal can be opened
    // again by name.
    if (::openpty(&controller, &terminal, name, nullptr, nullptr) != 0)
        return -1;
    ::ioctl(terminal, TIOCEXCL);
    int error = 0;
    {
        // The exclusive mode lets an administrator through, never a technician's own account.
        const WithoutAdministratorRights technician;
        // The rights come back when this block ends, before either end is closed.
        error = openError(name, O_RDWR | O_NOCTTY);
    }
    ::close(terminal);
    ::close(controller);
    return error;
}

int hungUpTerminal(const ScratchDirectory&)
{
    int controller = -1;
    int terminal = -1;
    if (::openpty(&controller, &terminal, nullptr, nullptr, nullptr) != 0)
        return -1;
    ::close(terminal);
    char byte;
    const int error = errorOf(::read(controller, &byte, 1));
    ::close(controller);
    return error;
}

int emptyPipeNotWaitedOn(const ScratchDirectory&)
{
    int ends[2];
    // With O_NONBLOCK, reading the empty pipe fails with EAGAIN instead of waiting for a writer.
    if (::pipe2(ends, O_NONBLOCK | O_CLOEXEC) != 0)
        return -1;
    char byte;
    const int error = errorOf(::read(ends[0], &byte, 1));
    ::close(ends[0]);
    ::close(ends[1]);
    return error;
}

int fifoWithoutReader(const ScratchDirectory& scratch)
{
    const std::string path = scratch.file("fifo");
    if (::mkfifo(path.c_str(), 0600) != 0)
        return -1;
    // A non-blocking open for writing with no reader fails with ENXIO.
    return openError(path, O_WRONLY | O_NONBLOCK);
}

int peerClosed(const ScratchDirectory&)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return -1;
    ::close(ends[1]);
    // MSG_NOSIGNAL stops the closed peer from raising SIGPIPE, leaving a plain EPIPE.
    const int error = errorOf(::send(ends[0], "x", 1, MSG_NOSIGNAL));
    ::close(ends[0]);
    return error;
}

int fullDevice(const ScratchDirectory&)
{
    const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Every write to /dev/full fails with ENOSPC.
    const int error = errorOf(::write(fd, "x", 1));
    ::close(fd);
    return error;
}

// Root too may run only a file that someone may run.
int fileNobodyMayRun(const ScratchDirectory& scratch)
{
    // The made file has mode 0644 with no execute bit for anyone, so access with X_OK fails with
    // EACCES.
    return errorOf(::access(madeFile(scratch, "data").c_str(), X_OK));
}

int beyondTheFileSizeLimit(const ScratchDirectory& scratch)
{
    const int fd = ::open(madeFile(scratch, "limited").c_str(), O_WRONLY | O_CLOEXEC);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    // Sets a one-byte soft limit and keeps the hard limit, so the saved soft limit can be restored
    // afterwards.
    const rlimit limited{1, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limited);
    struct sigaction ignore{};
    struct sigaction previous{};
    // Ignoring SIGXFSZ keeps the process alive, so pwrite returns EFBIG instead; writing one byte
    // at offset 2 reaches past the one-byte limit.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    const int error = errorOf(::pwrite(fd, "x", 1, 2));
    ::sigaction(SIGXFSZ, &previous, nullptr);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::close(fd);
    return error;
}

int noDescriptorLeft(const ScratchDirectory& scratch)
{
    // dup returns the lowest free descriptor, and the limit is set to exactly that number. For
    // example, with 0 to 4 open, dup gives 5, the limit becomes 5, and the next open fails with
    // EMFILE.
    const int lowestFree = ::dup(0);
    ::close(lowestFree);
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    const rlimit limited{static_cast<rlim_t>(lowestFree), saved.rlim_max};
    ::setrlimit(RLIMIT_NOFILE, &limited);
    const int error = openError(madeFile(scratch, "one-too-many"), O_RDONLY);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    return error;
}

// Does nothing. An installed handler, unlike SIG_IGN, makes a delivered signal interrupt the wait.
void noteSignal(int) {}

// A signal that is already pending when the wait lets it in: interrupted at once, nothing timed.
int signalDuringAWait(const ScratchDirectory&)
{
    struct sigaction note{};
    struct sigaction previous{};
    note.sa_handler = noteSignal;
    ::sigaction(SIGUSR1, &note, &previous);
    sigset_t blocked;
    sigset_t before;
    ::sigemptyset(&blocked);
    ::sigaddset(&blocked, SIGUSR1);
    ::sigprocmask(SIG_BLOCK, &blocked, &before);
    ::raise(SIGUSR1);
    // ppoll installs this mask atomically, so the SIGUSR1 pending since raise is delivered at
    // once. With no descriptors and no timeout, ppoll would otherwise wait forever; here it
    // returns EINTR.
    sigset_t open = before;
    ::sigdelset(&open, SIGUSR1);
    const int error = errorOf(::ppoll(nullptr, 0, nullptr, &open));
    ::sigprocmask(SIG_SETMASK, &before, nullptr);
    ::sigaction(SIGUSR1, &previous, nullptr);
    return error;
}

int deadlinePassed(const ScratchDirectory&)
{
    sem_t never;
    ::sem_init(&never, 0, 0);
    // One second after the realtime clock's epoch is long past, so waiting on a semaphore with
    // count 0 fails at once with ETIMEDOUT.
    const timespec past{1, 0};
    const int error = errorOf(::sem_timedwait(&never, &past));
    ::sem_destroy(&never);
    return error;
}

int fileAsATerminal(const ScratchDirectory& scratch)
{
    const int fd = ::open(madeFile(scratch, "plain").c_str(), O_RDONLY | O_CLOEXEC);
    termios settings{};
    // tcgetattr on a regular file fails with ENOTTY.
    const int error = errorOf(::tcgetattr(fd, &settings));
    ::close(fd);
    return error;
}

int seekBeforeTheStart(const ScratchDirectory& scratch)
{
    const int fd = ::open(madeFile(scratch, "plain").c_str(), O_RDONLY | O_CLOEXEC);
    // Seeking to a negative offset from the start fails with EINVAL.
    const int error = errorOf(::lseek(fd, -1, SEEK_SET));
    ::close(fd);
    return error;
}

int listeningOnADatagramSocket(const ScratchDirectory&)
{
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // listen needs a stream socket; on a datagram socket it fails with EOPNOTSUPP.
    const int error = errorOf(::listen(fd, 1));
    ::close(fd);
    return error;
}

int addressSpaceTooSmall(const ScratchDirectory&)
{
    // 2 to the 62nd bytes is far beyond the user address space of common 64-bit Linux, so mmap
    // fails with ENOMEM. If the mapping succeeds anyway, returning 0 lets the test report that the
    // row did not fail.
    void* mapped = ::mmap(nullptr, std::size_t{1} << 62, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped != MAP_FAILED) {
        ::munmap(mapped, std::size_t{1} << 62);
        return 0;
    }
    return errno;
}

const FailureCase kFailureCases[] = {
    {"MissingFile", [](const ScratchDirectory& s) { return openError(s.file("missing"), O_RDONLY); }, kNoSuchFile},
    {"FileInAMissingFolder", [](const ScratchDirectory& s) { return openError(s.file("none/file"), O_RDONLY); },
     kNoSuchFile},
    {"FileNobodyMayRun", fileNobodyMayRun, kPermissionDenied},
    {"HardLinkToAFolder",
     [](const ScratchDirectory& s) { return errorOf(::link(s.path().c_str(), s.file("link").c_str())); },
     kNotPermitted},
    {"TerminalHeldExclusively", terminalHeldExclusively, kBusy},
    {"EmptyPipeNotWaitedOn", emptyPipeNotWaitedOn, kTryAgain},
    {"FifoWithoutReader", fifoWithoutReader, kNoSuchDevice},
    {"HungUpTerminal", hungUpTerminal, kInputOutput},
    {"FolderOpenedForWriting", [](const ScratchDirectory& s) { return openError(s.path().string(), O_WRONLY); },
     kIsAFolder},
    {"FileTakenForAFolder",
     [](const ScratchDirectory& s) { return openError(madeFile(s, "plain") + "/file", O_RDONLY); }, kNotAFolder},
    {"RemovingAFolderWithFiles",
     [](const ScratchDirectory& s) {
         // Making a file inside first means rmdir meets a folder that is not empty.
         madeFile(s, "plain");
         return errorOf(::rmdir(s.path().c_str()));
     },
     kFolderNotEmpty},
    {"CreatingAFileThatExists",
     [](const ScratchDirectory& s) { return openError(madeFile(s, "plain"), O_WRONLY | O_CREAT | O_EXCL); },
     kAlreadyExists},
    {"FullDevice", fullDevice, kNoSpace},
    {"BeyondTheFileSizeLimit", beyondTheFileSizeLimit, kFileTooLarge},
    {"SymbolicLinkToItself",
     [](const ScratchDirectory& s) {
         // The link names itself, so opening it loops until the kernel gives ELOOP.
         if (::symlink("loop", s.file("loop").c_str()) != 0)
             return -1;
         return openError(s.file("loop"), O_RDONLY);
     },
     kSymbolicLinkLoop},
    {"NameOfThreeHundredLetters", [](const ScratchDirectory& s) { return openError(s.file(std::string(300, 'a')), O_RDONLY); },
     kNameTooLong},
    {"SignalDuringAWait", signalDuringAWait, kInterrupted},
    {"DeadlinePassed", deadlinePassed, kTimedOut},
    {"FileAsATerminal", fileAsATerminal, kNotATerminal},
    {"SeekBeforeTheStart", seekBeforeTheStart, kInvalidArgument},
    {"ListeningOnADatagramSocket", listeningOnADatagramSocket, kNotSupported},
    {"UnknownSystemCall", [](const ScratchDirectory&) { return errorOf(::syscall(100000)); }, kNotSupported},
    {"PeerClosed", peerClosed, kBrokenPipe},
    // /proc is a file system of its own on every Linux, which takes no files.
    {"MovedToAnotherFileSystem",
     [](const ScratchDirectory& s) { return errorOf(::rename(madeFile(s, "plain").c_str(), "/proc/glyphfeed-file")); },
     kCrossDevice},
    {"AddressSpaceTooSmall", addressSpaceTooSmall, kOutOfMemory},
    {"NoDescriptorLeft", noDescriptorLeft, kTooManyOpenFiles},
};

class SystemFailure : public testing::TestWithParam<FailureCase> {};

}  // namespace

TEST_P(SystemFailure, IsToldInChineseWhateverTheLocale)
{
    const ScratchDirectory scratch("system-error-test");
    // A setup failure returns -1, which fails the check below just as 0 does.
    const int error = GetParam().fail(scratch);

    ASSERT_GT(error, 0) << "the system did not fail as the row expects";
    EXPECT_EQ(systemErrorText(error), GetParam().words) << "errno " << error;
}

// Names each instance after its row, so a failing case shows which system call is meant.
INSTANTIATE_TEST_SUITE_P(Failures, SystemFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& row) { return std::string(row.param.name); });

// What this machine cannot be made to fail with in a test: a read-only file system, a quota, a
// device without its driver, a file with too many links.
TEST(SystemErrorText, OfErrorsNoTestCanCauseIsChineseToo)
{
    const struct {
        int code;
        const char* words;
    } rows[] = {
        {EROFS, kReadOnlyFileSystem},
        {EDQUOT, kQuotaExceeded},
        {ENODEV, kNoSuchDevice},
        {EMLINK, kTooManyLinks},
    };
    // ENODEV shares its words with the ENXIO row above.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(systemErrorText(row.code), row.words);
    }
}

TEST(SystemErrorText, OfAnErrorWithoutWordsIsTheSystemsTextWithItsName)
{
    // The fallback keeps the system's own text and appends the symbolic name. For a code with no
    // name, as 4000 shows, the number itself is appended.
    EXPECT_EQ(systemErrorText(EPROTO), "Protocol error (EPROTO)");
    EXPECT_EQ(systemErrorText(4000), "Unknown error 4000 (4000)");
}

}  // namespace glyphfeed
