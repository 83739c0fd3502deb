#include "fontpush_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glyphfeed {

namespace {

using Clock = std::chrono::steady_clock;

int msLeft(Clock::time_point deadline)
{
    const auto left = deadline - Clock::now();
    return left <= Clock::duration::zero() ? 0 : static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool startsWith(const char* entry, const char* name)
{
    const std::size_t length = std::strlen(name);
    return std::strncmp(entry, name, length) == 0 && entry[length] == '=';
}

// The test's own environment without a screen and with the test's settings folder.
std::vector<std::string> childEnvironment(const std::string& configHome)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        bool dropped = false;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_CONFIG_HOME"})
            dropped = dropped || startsWith(*entry, name);
        if (!dropped)
            environment.emplace_back(*entry);
    }
    environment.push_back("XDG_CONFIG_HOME=" + configHome);
    return environment;
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

}  // namespace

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
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        waitForExit(Milliseconds(5000));
    }
    if (master_ >= 0)
        ::close(master_);
}

std::string FontpushProcess::start(const std::vector<std::string>& arguments, Output output)
{
    std::vector<std::string> argvTexts = {program()};
    argvTexts.insert(argvTexts.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envTexts = childEnvironment(configHome_);
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);
    const std::string outPath = workingFolder_ + "/.fontpush-out";
    const std::string errPath = workingFolder_ + "/.fontpush-err";

    int out = -1;
    int err = -1;
    int slave = -1;
    if (output == Output::Files) {
        out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (out < 0 || err < 0)
            return std::string("cannot create the output files: ") + std::strerror(errno);
    } else {
        winsize size{};
        size.ws_row = 24;
        size.ws_col = 100;
        if (::openpty(&master_, &slave, nullptr, nullptr, &size) != 0)
            return std::string("openpty: ") + std::strerror(errno);
        ::fcntl(master_, F_SETFD, FD_CLOEXEC);
        ::fcntl(master_, F_SETFL, O_NONBLOCK);
        terminalAtStart_ = terminalSettingsOf(master_);
    }

    // Between fork and exec only calls that are safe in a child of a threaded process.
    pid_ = ::fork();
    if (pid_ == 0) {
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
        if (::chdir(workingFolder_.c_str()) != 0)
            ::_exit(126);
        if (asUser_)
            dropAdministratorRightsForGood();
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    const int forkError = errno;
    for (const int fd : {out, err, slave}) {
        if (fd >= 0)
            ::close(fd);
    }
    if (pid_ < 0)
        return std::string("fork: ") + std::strerror(forkError);
    pidFd_ = static_cast<int>(::syscall(SYS_pidfd_open, pid_, 0));
    if (pidFd_ < 0)
        return std::string("pidfd_open: ") + std::strerror(errno);
    return {};
}

void FontpushProcess::signal(int number) const
{
    if (pid_ > 0)
        ::kill(pid_, number);
}

std::optional<TerminalSettings> FontpushProcess::terminalSettings() const
{
    return master_ >= 0 ? terminalSettingsOf(master_) : std::nullopt;
}

void FontpushProcess::type(const std::string& keys) const
{
    if (master_ >= 0)
        (void)!::write(master_, keys.data(), keys.size());
}

void FontpushProcess::readTerminal()
{
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(master_, buffer, sizeof buffer);
        if (got > 0) {
            terminal_.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        return;
    }
}

bool FontpushProcess::waitForTerminal(const std::function<bool(const std::string&)>& done, Milliseconds deadline)
{
    const auto until = Clock::now() + deadline;
    readTerminal();
    while (!done(terminal_)) {
        pollfd watched{master_, POLLIN, 0};
        if (::poll(&watched, 1, msLeft(until)) <= 0 && Clock::now() >= until)
            return false;
        readTerminal();
    }
    return true;
}

bool FontpushProcess::waitForExit(Milliseconds deadline)
{
    if (pid_ <= 0)
        return true;
    const auto until = Clock::now() + deadline;
    for (;;) {
        pollfd watched[2] = {{pidFd_, POLLIN, 0}, {master_, POLLIN, 0}};
        const int ready = ::poll(watched, master_ >= 0 ? 2 : 1, msLeft(until));
        if (master_ >= 0)
            readTerminal();
        if (watched[0].revents & POLLIN)
            break;
        if (ready <= 0 && Clock::now() >= until) {
            ::kill(pid_, SIGKILL);
            break;
        }
    }
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    if (master_ >= 0)
        readTerminal();
    ::close(pidFd_);
    pidFd_ = -1;
    pid_ = -1;
    exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return Clock::now() < until;
}

std::string FontpushProcess::out() const
{
    return readFile(workingFolder_ + "/.fontpush-out");
}

std::string FontpushProcess::err() const
{
    return readFile(workingFolder_ + "/.fontpush-err");
}

}  // namespace glyphfeed
