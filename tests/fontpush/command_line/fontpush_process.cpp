/*
 * Runs fontpush as a child process for the tests, with its output sent either to two files in the
 * working folder or to a pseudo-terminal that the test reads and types into. start builds argv and
 * an environment without the screen variables, forks, connects the child's output and hands the
 * pid to ChildProcess. Later calls signal the child, type into the terminal's master end, wait on
 * it, or read what it wrote. waitForExit keeps reading the terminal while it waits, so terminal()
 * holds everything shown up to the end.
 */
#include "fontpush_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace glyphfeed {

const char* FontpushProcess::program()
{
    return FONTPUSH_PATH;
}

FontpushProcess::FontpushProcess(std::string workingFolder, std::string configHome)
    : workingFolder_(std::move(workingFolder)), configHome_(std::move(configHome))
{
}

FontpushProcess::~FontpushProcess()
{
    // The child is killed first; the master end is closed only if start opened one.
    child_.kill();
    if (master_ >= 0)
        ::close(master_);
}

std::string FontpushProcess::start(const std::vector<std::string>& arguments, Output output)
{
    std::vector<std::string> argvTexts = {program()};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    // The test's own environment without a screen and with the test's settings folder.
    std::vector<std::string> envTexts = environmentFor(
        {{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {"XDG_CONFIG_HOME=" + configHome_}, {}});
    std::vector<char*> argv = pointersTo(argvTexts);
    std::vector<char*> envp = pointersTo(envTexts);
    const std::string outPath = workingFolder_ + "/.fontpush-out";
    const std::string errPath = workingFolder_ + "/.fontpush-err";

    // -1 marks a descriptor that was not opened, so the closing loop after the fork skips it.
    int out = -1;
    int err = -1;
    int slave = -1;
    if (output == Output::Files) {
        // O_CLOEXEC keeps these files out of other children. The child still gets them through
        // dup2, because the copy dup2 makes does not keep that flag.
        out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || err < 0)
            return std::string("cannot create the output files: ") + std::strerror(errno);
    } else {
        // The pseudo-terminal is created 24 rows by 100 columns, so fontpush sees that width.
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 100;
        if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
            return std::string("openpty: ") + std::strerror(errno);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        // These are the settings as the terminal was made, so a test can compare them with
        // terminalSettings() after fontpush has run.
        terminalAtStart_ = terminalSettingsOf(master_);
    }

    // Between fork and exec only calls that are safe in a child of a threaded process.
    const pid_t pid = ::fork();
    // In the child, setsid starts a new session and TIOCSCTTY makes the slave its controlling
    // terminal, so a Ctrl+C typed on the master reaches fontpush as a signal.
    if (pid == 0) {
        if (output == Output::Files) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(err, STDERR_FILENO);
        } else {
            ::setsid();
            ::ioctl(slave, TIOCSCTTY, 0);
            ::dup2(slave, STDIN_FILENO);
            ::dup2(slave, STDOUT_FILENO);
            ::dup2(slave, STDERR_FILENO);
            ::close(slave);
        }
        // Exit code 126 marks a failed chdir, and 127 a failed exec.
        if (::chdir(workingFolder_.c_str()) != 0)
            ::_exit(126);
        if (asUser_)
            dropAdministratorRightsForGood();
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    // errno is saved before the close calls can change it, for the fork error text.
    const int forkError = errno;
    // The parent closes its copies of the child's descriptors, but the master stays open for
    // reading and typing.
    for (const int fd : {out, err, slave}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (pid < 0)
        return std::string("fork: ") + std::strerror(forkError);
    // From here ChildProcess owns the pid, and its returned text becomes start's result.
    return child_.adopt(pid);
}

void FontpushProcess::signal(int number) const
{
    child_.signal(number);
}

std::optional<TerminalSettings> FontpushProcess::terminalSettings() const
{
    return master_ >= 0 ? terminalSettingsOf(master_) : std::nullopt;
}

void FontpushProcess::type(const std::string& keys) const
{
    // Without a terminal, the keys are dropped. A short or failed write is not retried.
    if (master_ >= 0)
        (void)!::write(master_, keys.data(), keys.size());
}

void FontpushProcess::readTerminal()
{
    char buffer[4096];
    for (;;) {
        // master_ is non-blocking, so once everything available has been read, read returns -1 or
        // 0 and the loop ends.
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            terminal_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // Only a read interrupted by a signal is retried, rather than taken as the end.
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
}

bool FontpushProcess::waitForTerminal(const std::function<bool(const std::string&)>& done, Milliseconds deadline)
{
    // One deadline is fixed at the start, so the repeated waits share it instead of each getting
    // the full time.
    const auto until = std::chrono::steady_clock::now() + deadline;
    // Reads once before waiting, so output that is already there can satisfy done at once.
    readTerminal();
    while (!done(terminal_)) {
        if (!waitReadable(master_, until))
            return false;
        readTerminal();
    }
    return true;
}

bool FontpushProcess::waitForExit(Milliseconds deadline)
{
    const auto until = std::chrono::steady_clock::now() + deadline;
    // Reads the terminal meanwhile, so that a program that fills it does not block.
    while (master_ >= 0 && child_.running()) {
        // POLLIN on the child's end descriptor breaks the loop; the master is watched alongside it
        // so that output is drained.
        pollfd watched[2] = {{child_.endDescriptor(), POLLIN, 0}, {master_, POLLIN, 0}};
        const int ready = ::poll(watched, 2, msLeft(until));
        readTerminal();
        if (watched[0].revents & POLLIN)
            break;
        // The loop ends only at the deadline; a wake-up before it just reads and loops again.
        if (ready <= 0 && std::chrono::steady_clock::now() >= until)
            break;
    }
    // Waits for the child with whatever time is left, and kills it if it has not ended.
    const bool ended = child_.waitForExit(until);
    if (!ended)
        child_.kill();
    // A last read takes what the program wrote just before it ended.
    if (master_ >= 0)
        readTerminal();
    return ended;
}

std::string FontpushProcess::out() const
{
    // Reads the file that start sends stdout to; a run in Terminal mode does not write this file.
    return readFile(workingFolder_ + "/.fontpush-out");
}

std::string FontpushProcess::err() const
{
    return readFile(workingFolder_ + "/.fontpush-err");
}

}  // namespace glyphfeed
