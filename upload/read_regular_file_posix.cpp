/*
 * POSIX read of a regular file: it opens the path without blocking and checks the opened
 * descriptor's type. It reads up to the limit, then compares size and modification time before and
 * after the read.
 */
#include "read_regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Closes the descriptor on every return from readRegularFile; a failed, negative descriptor is
// left alone.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

FileKind kindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return FileKind::Device;
    return FileKind::Other;
}

bool sameContentStamp(const struct stat& before, const struct stat& after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

} // namespace

Result<std::vector<std::uint8_t>, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit,
                                                                   const std::function<void()>& afterReading)
{
    // errno is read when the lambda is called, so each call must come straight after the failing
    // system call.
    const auto systemFailure = [] { return FileReadFailure{FileReadFailure::What::System, FileKind::Other, errno}; };
    // O_NONBLOCK: opening a FIFO must not wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return systemFailure();
    struct stat before {};
    // fstat on the descriptor looks at the file that was opened, even if the path is renamed over
    // meanwhile.
    if (::fstat(file.get(), &before) != 0)
        return systemFailure();
    if (!S_ISREG(before.st_mode))
        return FileReadFailure{FileReadFailure::What::NotRegular, kindOf(before.st_mode), 0};
    std::vector<std::uint8_t> bytes(limit, 0);
    std::size_t filled = 0;
    while (filled < limit) {
        const ssize_t got = ::read(file.get(), bytes.data() + filled, limit - filled);
        // A read cut short by a signal is tried again. A return of 0 is end of file, so a longer
        // file yields only its first limit bytes.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure();
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (afterReading)
        afterReading();
    struct stat after {};
    if (::fstat(file.get(), &after) != 0)
        return systemFailure();
    if (!sameContentStamp(before, after))
        return FileReadFailure{FileReadFailure::What::Changed, FileKind::Other, 0};
    return bytes;
}
