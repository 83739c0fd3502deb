/*
 * Starts programs under test and watches them. runProcess spawns a program with its output in two
 * pipes and reads both until they close or the deadline passes. It then waits for the end through
 * a ChildProcess, which holds the pid and a pidfd and kills and reaps whatever still runs when it
 * goes. msLeft and waitReadable turn a deadline into poll timeouts.
 */
#include "run_process.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fstream>
#include <iterator>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace glyphfeed {

namespace {

class Pipe {
public:
    Pipe()
    {
        // With O_CLOEXEC the pipe's own descriptors close in the spawned program, while the copies
        // dup2 makes on its stdout and stderr stay open, so the program holds only those.
        if (pipe2(fds_, O_CLOEXEC) != 0)
            fds_[0] = fds_[1] = -1;
    }
    ~Pipe()
    {
        closeRead();
        closeWrite();
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;

    int readEnd() const { return fds_[0]; }
    int writeEnd() const { return fds_[1]; }
    void closeRead() { closeFd(fds_[0]); }
    void closeWrite() { closeFd(fds_[1]); }

private:
    static void closeFd(int& fd)
    {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
    int fds_[2];
};

// Appends what is ready on `fd`; false once the writer has closed its end.
bool drain(int fd, std::string& text)
{
    char buffer[4096];
    for (;;) {
        // One read per call: poll has reported the descriptor ready, so the read does not block,
        // and the caller polls again for more.
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
            return true;
        }
        if (got == 0)
            return false;
        if (errno != EINTR)
            return false;
    }
}

bool named(const std::string& entry, const std::string& name)
{
    // "PATH=/bin" matches "PATH" because it is longer, starts the same and has '=' at index 4;
    // "PATHX=1" does not, since its index 4 holds 'X'.
    return entry.size() > name.size() && entry.compare(0, name.size(), name) == 0 && entry[name.size()] == '=';
}

}  // namespace

int msLeft(Deadline deadline)
{
    const auto left = deadline - std::chrono::steady_clock::now();
    if (left <= std::chrono::steady_clock::duration::zero())
        return 0;
    // Rounding up keeps 0.3 ms left as 1 rather than 0, which poll would take as "return at once".
    return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

bool waitReadable(int fd, Deadline deadline)
{
    for (;;) {
        pollfd entry{fd, POLLIN, 0};
        const int ready = poll(&entry, 1, msLeft(deadline));
        if (ready > 0)
            return true;
        if (ready < 0 && errno == EINTR)
            continue;
        // poll may return 0 a little before the deadline, so only the clock decides that the time
        // is up; otherwise it polls again.
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
}

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> environmentFor(const ProcessPlace& place)
{
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        bool dropped = false;
        for (const std::string& name : place.unset)
            dropped = dropped || named(*entry, name);
        for (const std::string& setting : place.set)
            dropped = dropped || named(*entry, setting.substr(0, setting.find('=')));
        if (!dropped)
            environment.emplace_back(*entry);
    }
    environment.insert(environment.end(), place.set.begin(), place.set.end());
    return environment;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    // The pointers point into the strings' buffers, so texts must outlive them and stay unchanged.
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::string ChildProcess::adopt(pid_t pid)
{
    kill();
    pid_ = pid;
    waitStatus_ = -1;
    pidFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
    return pidFd_ < 0 ? std::string("pidfd_open: ") + std::strerror(errno) : std::string();
}

bool ChildProcess::signal(int number) const
{
    return pid_ > 0 && ::kill(pid_, number) == 0;
}

bool ChildProcess::waitForExit(Deadline deadline)
{
    if (pid_ <= 0)
        return true;
    // Without a pidfd, only reap waits, in waitpid, until the program ends.
    if (pidFd_ >= 0 && !waitReadable(pidFd_, deadline))
        return false;
    reap();
    return true;
}

void ChildProcess::kill()
{
    if (pid_ <= 0)
        return;
    ::kill(pid_, SIGKILL);
    reap();
}

void ChildProcess::reap()
{
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waitStatus_ = status;
    if (pidFd_ >= 0)
        close(pidFd_);
    pidFd_ = -1;
    pid_ = -1;
}

int ChildProcess::exitCode() const
{
    // Only a reaped program that called exit has a code; one ended by a signal gives -1.
    return pid_ <= 0 && waitStatus_ >= 0 && WIFEXITED(waitStatus_) ? WEXITSTATUS(waitStatus_) : -1;
}

ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds timeout, const ProcessPlace& place)
{
    ProcessResult result;
    Pipe out;
    Pipe err;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out.writeEnd(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.writeEnd(), STDERR_FILENO);
    if (!place.workingFolder.empty())
        posix_spawn_file_actions_addchdir_np(&actions, place.workingFolder.c_str());

    // argv[0] is the program as given; posix_spawn does not search PATH, so program must be a
    // path.
    std::vector<std::string> argvTexts = {program};
    argvTexts.insert(argvTexts.end(), args.begin(), args.end());
    std::vector<std::string> environment = environmentFor(place);
    std::vector<char*> argv = pointersTo(argvTexts);
    std::vector<char*> envp = pointersTo(environment);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        result.err = "cannot start " + program + ": " + std::strerror(spawned);
        return result;
    }
    ChildProcess child;
    child.adopt(pid);
    // The parent's write ends must close, or the reads below would never see the end of the
    // output.
    out.closeWrite();
    err.closeWrite();

    // Both pipes end only when the program exits, or hands them on to a program that outlives it.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        // A negative descriptor makes poll skip that entry, so a pipe already at its end is no
        // longer watched.
        pollfd fds[2] = {{outOpen ? out.readEnd() : -1, POLLIN, 0}, {errOpen ? err.readEnd() : -1, POLLIN, 0}};
        const int ready = poll(fds, 2, msLeft(deadline));
        if (ready < 0 && errno != EINTR)
            break;
        if (ready == 0 && std::chrono::steady_clock::now() >= deadline)
            break;
        if (fds[0].revents)
            outOpen = drain(out.readEnd(), result.out);
        if (fds[1].revents)
            errOpen = drain(err.readEnd(), result.err);
    }
    // Finished needs three things: both pipes have ended, the program ended before the deadline,
    // and it ended by exit rather than a signal. Otherwise exitCode is -1, and child's destructor
    // kills what still runs on return.
    result.finished = !outOpen && !errOpen && child.waitForExit(deadline) && child.exitCode() >= 0;
    result.exitCode = child.exitCode();
    return result;
}

}  // namespace glyphfeed
