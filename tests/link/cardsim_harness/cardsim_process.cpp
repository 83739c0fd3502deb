/*
 * Starts cardsim as a child process with its link, status and image paths inside the object's
 * scratch folder, waits for its ready line, and then lets tests signal it, stop it, and read its
 * status file and saved images. The device path is known only after start succeeds; stop, which
 * the destructor also runs, ends the child with SIGTERM and falls back to a kill.
 */
#include "cardsim_process.h"

#include "card_messages.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <unistd.h>

// The process environment, handed to posix_spawn so cardsim inherits the test's environment.
extern char** environ;

namespace glyphfeed {

const char* CardSimProcess::program()
{
    return CARDSIM_PATH;
}

CardSimProcess::~CardSimProcess()
{
    stop();
}

std::string CardSimProcess::start(const std::vector<std::string>& options, Milliseconds deadline)
{
    if (child_.running())
        return "already started";

    std::vector<std::string> arguments = {program(), "--link", linkPath(), "--status", statusPath(),
                                          "--image", imagePath()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    std::vector<char*> argv = pointersTo(arguments);

    int output[2];
    // O_CLOEXEC keeps both original pipe ends out of the child, which sees the write end only as
    // its duplicated standard output.
    if (::pipe2(output, O_CLOEXEC) != 0)
        return std::string("pipe: ") + std::strerror(errno);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // cardsim stops on these signals however the test runner itself was started.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    // posix_spawnattr_setsigmask has already copied the empty set, so adding signals now changes
    // only the set given to setsigdefault: the child blocks nothing and takes the default action
    // for these three.
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGHUP);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, program(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    ::close(output[1]);
    if (spawned != 0) {
        ::close(output[0]);
        return std::string("cannot start cardsim: ") + std::strerror(spawned);
    }
    child_.adopt(pid);

    // cardsim prints one line once its line and link exist.
    const auto until = std::chrono::steady_clock::now() + deadline;
    std::string line;
    bool ended = false;
    char c = 0;
    // Reads one byte at a time until a newline, the deadline, end of file or a read error; an
    // interrupted read is retried.
    while (line.find('\n') == std::string::npos) {
        if (!waitReadable(output[0], until))
            break;
        const ssize_t got = ::read(output[0], &c, 1);
        if (got < 0 && errno == EINTR)
            continue;
        ended = got == 0;
        if (got <= 0)
            break;
        line.push_back(c);
    }
    ::close(output[0]);
    const std::string prefix = kReadyPrefix;
    if (line.rfind(prefix, 0) != 0 || line.back() != '\n') {
        // Closing its output before the line is ready means cardsim gave up; reap it to keep its status.
        if (!ended || !waitForExit(deadline))
            stop();
        return "cardsim did not report its line: \"" + line + "\"; it said: " + errorOutput();
    }
    // Keeps the text between the prefix and the trailing newline as the device path.
    devicePath_ = line.substr(prefix.size(), line.size() - prefix.size() - 1);
    return {};
}

bool CardSimProcess::waitForExit(Milliseconds deadline)
{
    return child_.waitForExit(std::chrono::steady_clock::now() + deadline);
}

bool CardSimProcess::sendSignal(int signal)
{
    return child_.signal(signal);
}

std::string CardSimProcess::errorOutput() const
{
    return readFile(errorPath());
}

// Returns true at once when no child is running.
bool CardSimProcess::stop(Milliseconds deadline)
{
    if (!child_.running())
        return true;
    child_.signal(SIGTERM);
    if (waitForExit(deadline))
        return true;
    child_.kill();
    return false;
}

CardSimStatus CardSimProcess::status() const
{
    return CardSimStatus::parse(readFile(statusPath()));
}

CardSimStatus CardSimProcess::waitForStatus(const std::function<bool(const CardSimStatus&)>& done,
                                            Milliseconds deadline) const
{
    // cardsim replaces its status file by renaming a new one over it; each rename wakes us.
    const auto until = std::chrono::steady_clock::now() + deadline;
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    if (watch >= 0)
        ::inotify_add_watch(watch, folder_.path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
    CardSimStatus current = status();
    while (!done(current)) {
        // Without inotify the status is checked only once.
        if (watch < 0 || !waitReadable(watch, until))
            break;
        char events[4096];
        // The descriptor is non-blocking, so this drains every queued event and stops when none is
        // left; the events themselves are not inspected.
        while (::read(watch, events, sizeof events) > 0) {
        }
        current = status();
    }
    if (watch >= 0)
        ::close(watch);
    // When done was not met, a final read picks up a status written after the last wake-up.
    return done(current) ? current : status();
}

std::vector<unsigned char> CardSimProcess::image() const
{
    const std::string bytes = readFile(imagePath());
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

std::vector<unsigned char> CardSimProcess::image(int cardNumber) const
{
    const std::string bytes = readFile(imagePath(cardNumber));
    return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

}  // namespace glyphfeed
