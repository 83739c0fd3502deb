#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace glyphfeed {

using Deadline = std::chrono::steady_clock::time_point;

// The milliseconds left until `deadline`, rounded up, 0 once it has passed: a timeout for poll().
int msLeft(Deadline deadline);
// Waits until `fd` is readable or the deadline passes; retries on EINTR.
bool waitReadable(int fd, Deadline deadline);
// What the file holds; empty when it cannot be read.
std::string readFile(const std::string& path);

// Where a program under test runs: the test's environment without `unset` and with `set`
// ("NAME=value" each), in `workingFolder` (empty: the test's own).
struct ProcessPlace {
    std::vector<std::string> unset;
    std::vector<std::string> set;
    std::string workingFolder;
};

// The environment a program run in `place` gets, "NAME=value" each.
std::vector<std::string> environmentFor(const ProcessPlace& place);
// Pointers to `texts` followed by a null pointer, as execve() and posix_spawn() take them.
std::vector<char*> pointersTo(std::vector<std::string>& texts);

// A program the test started: watched through a pidfd, and killed and reaped when the object goes,
// so that a test that fails half-way leaves none running.
class ChildProcess {
public:
    ChildProcess() = default;
    ~ChildProcess() { kill(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Takes over `pid`, just started; returns an error text, empty once it is watched.
    std::string adopt(pid_t pid);
    bool running() const { return pid_ > 0; }
    // A descriptor that turns readable when the program ends, to poll beside others.
    int endDescriptor() const { return pidFd_; }
    // False when it is not running.
    bool signal(int number) const;
    // Waits for the end and reaps it; false at the deadline, when it still runs.
    bool waitForExit(Deadline deadline);
    // Ends it with SIGKILL and reaps it.
    void kill();
    // The exit status once it has ended by itself; -1 while it runs, or when a signal ended it.
    int exitCode() const;

private:
    void reap();

    pid_t pid_ = -1;
    int pidFd_ = -1;
    int waitStatus_ = -1;
};

struct ProcessResult {
    bool finished = false;  // false: it did not end before the deadline and was killed
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args` in `place`, collects its output and waits for its end, at most `timeout`.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds timeout = std::chrono::seconds(30), const ProcessPlace& place = {});

}  // namespace glyphfeed
