#include "temporary_file.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/file.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

const int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

std::mutex slotMutex;
// The temporary file's path for the signal handler, which may use nothing but this buffer.
char slotPath[PATH_MAX];
volatile sig_atomic_t slotInUse = 0;
struct sigaction previousEnding[std::size(kEndingSignals)];
bool replacedEnding[std::size(kEndingSignals)];
struct sigaction previousFileSize;
bool replacedFileSize = false;

// Removes the temporary file, then lets the signal end the process as it would have.
extern "C" void removeAndEnd(int signal)
{
    if (slotInUse)
        ::unlink(slotPath);
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    ::sigaction(signal, &standard, nullptr);
    // Blocked while the handler runs, so it is delivered, with its usual effect, once it returns.
    ::raise(signal);
}

bool isDefault(const struct sigaction& action)
{
    return !(action.sa_flags & SA_SIGINFO) && action.sa_handler == SIG_DFL;
}

// Blocks the ending signals of this thread while it lives, so that the slot and the handlers change together.
class EndingSignalsBlocked {
public:
    EndingSignalsBlocked()
    {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : kEndingSignals)
            sigaddset(&set, signal);
        pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~EndingSignalsBlocked() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    EndingSignalsBlocked(const EndingSignalsBlocked&) = delete;
    EndingSignalsBlocked& operator=(const EndingSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

void installHandlers()
{
    struct sigaction remove {};
    remove.sa_handler = removeAndEnd;
    sigemptyset(&remove.sa_mask);
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        ::sigaction(kEndingSignals[i], nullptr, &previousEnding[i]);
        replacedEnding[i] = isDefault(previousEnding[i]);
        if (replacedEnding[i])
            ::sigaction(kEndingSignals[i], &remove, nullptr);
    }
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ::sigaction(SIGXFSZ, nullptr, &previousFileSize);
    replacedFileSize = isDefault(previousFileSize);
    if (replacedFileSize)
        ::sigaction(SIGXFSZ, &ignore, nullptr);
}

void restoreHandlers()
{
    for (std::size_t i = 0; i < std::size(kEndingSignals); ++i) {
        if (replacedEnding[i])
            ::sigaction(kEndingSignals[i], &previousEnding[i], nullptr);
    }
    if (replacedFileSize)
        ::sigaction(SIGXFSZ, &previousFileSize, nullptr);
}

}  // namespace

Result<std::unique_ptr<TemporaryFile>, int> TemporaryFile::create(const std::string& folder, const std::string& name)
{
    const std::string pattern = folder + "/." + name + ".XXXXXX";
    if (pattern.size() >= sizeof slotPath)
        return ENAMETOOLONG;
    std::unique_lock<std::mutex> lock(slotMutex);
    const EndingSignalsBlocked blocked;
    std::memcpy(slotPath, pattern.c_str(), pattern.size() + 1);
    const int fd = ::mkostemp(slotPath, O_CLOEXEC);
    if (fd < 0)
        return errno;
    // Held while the file lives, and dropped by the kernel when the process dies: a later run
    // removes only a file nobody holds (see removeStaleTemporaryFiles).
    ::flock(fd, LOCK_EX | LOCK_NB);
    installHandlers();
    slotInUse = 1;
    return std::unique_ptr<TemporaryFile>(new TemporaryFile(std::move(lock), slotPath, fd));
}

TemporaryFile::TemporaryFile(std::unique_lock<std::mutex> lock, std::string path, int fd)
    : lock_(std::move(lock)), path_(std::move(path)), fd_(fd)
{
}

TemporaryFile::~TemporaryFile()
{
    const EndingSignalsBlocked blocked;
    if (fd_ >= 0)
        ::close(fd_);
    if (!renamed_)
        ::unlink(path_.c_str());
    slotInUse = 0;
    restoreHandlers();
}

int TemporaryFile::close()
{
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
}

int TemporaryFile::renameTo(const std::string& target)
{
    if (::rename(path_.c_str(), target.c_str()) != 0)
        return errno;
    renamed_ = true;
    return 0;
}

}  // namespace glyphfeed
