#include "read_regular_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "file_kind_posix.h"

namespace glyphfeed {

namespace {

// How much more room a file gets when it holds more than its size said (a file that grows while it
// is read, or one of the kernel's, whose size tells nothing).
constexpr std::size_t kGrowth = 64 * 1024;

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

FileReadFailure systemFailure(FileReadFailure::What what)
{
    return {what, FileKind::Other, errno};
}

std::optional<FileReadFailure> refusedUnlessRegular(mode_t mode)
{
    const FileKind kind = fileKindOf(mode);
    if (kind == FileKind::Regular)
        return std::nullopt;
    return FileReadFailure{FileReadFailure::What::NotRegular, kind, 0};
}

bool sameContentStamp(const struct stat& before, const struct stat& after)
{
    return before.st_size == after.st_size && before.st_mtim.tv_sec == after.st_mtim.tv_sec &&
           before.st_mtim.tv_nsec == after.st_mtim.tv_nsec;
}

// Reads up to `wanted` bytes; room is made for `size` of them first.
Result<std::vector<std::uint8_t>, FileReadFailure> readUpTo(int fd, std::size_t wanted, std::size_t size)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min(wanted, size + kGrowth));
    bytes.resize(std::min(wanted, size));
    std::size_t filled = 0;
    while (filled < wanted) {
        if (filled == bytes.size())
            bytes.resize(std::min(wanted, filled + kGrowth));
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(FileReadFailure::What::CannotRead);
        if (got == 0)
            break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

Result<FileContent, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit, LongerFile longer,
                                                     const std::function<void()>& afterReading)
{
    struct stat before {};
    if (::stat(path.c_str(), &before) != 0)
        return systemFailure(FileReadFailure::What::CannotOpen);
    if (auto refused = refusedUnlessRegular(before.st_mode))
        return *refused;
    // O_NONBLOCK: should a FIFO have taken the path by now, opening it does not wait for a writer.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0)
        return systemFailure(FileReadFailure::What::CannotOpen);
    if (::fstat(file.get(), &before) != 0)
        return systemFailure(FileReadFailure::What::CannotRead);
    if (auto refused = refusedUnlessRegular(before.st_mode))
        return *refused;
    const auto size = static_cast<std::size_t>(before.st_size);
    if (longer == LongerFile::Refused && size > limit)
        return FileReadFailure{FileReadFailure::What::TooLarge};

    // A file refused when longer is read one byte beyond the limit, to learn whether there is more.
    auto bytes = readUpTo(file.get(), longer == LongerFile::Refused ? limit + 1 : limit, size);
    if (!bytes)
        return bytes.failure();
    if (afterReading)
        afterReading();
    struct stat after {};
    if (::fstat(file.get(), &after) != 0)
        return systemFailure(FileReadFailure::What::CannotRead);
    if (!sameContentStamp(before, after))
        return FileReadFailure{FileReadFailure::What::Changed};
    if (bytes->size() > limit)
        return FileReadFailure{FileReadFailure::What::TooLarge};
    return FileContent{std::move(*bytes), {static_cast<std::uint64_t>(before.st_dev), static_cast<std::uint64_t>(before.st_ino)}};
}

}  // namespace glyphfeed
