#include "replace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A temporary file that removes itself unless it was renamed into place.
class TemporaryFile {
public:
    explicit TemporaryFile(const std::string& pathTemplate) : path_(pathTemplate.begin(), pathTemplate.end())
    {
        path_.push_back('\0');
        fd_ = mkostemp(path_.data(), O_CLOEXEC);
        created_ = fd_ >= 0;
    }
    ~TemporaryFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
        if (created_ && !renamed_)
            ::unlink(path_.data());
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }
    bool renameTo(const std::string& target)
    {
        renamed_ = ::rename(path_.data(), target.c_str()) == 0;
        return renamed_;
    }

private:
    std::vector<char> path_;
    int fd_ = -1;
    bool created_ = false;
    bool renamed_ = false;
};

bool writeAll(int fd, std::span<const std::uint8_t> data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The permissions a newly created file gets, as mkostemp makes its file readable by the owner only.
mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

std::string systemError(const char* what)
{
    return std::string(what) + ": " + std::strerror(errno);
}

}  // namespace

bool replaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error,
                 Durability durability)
{
    const std::filesystem::path target(path);
    std::filesystem::path directory = target.parent_path();
    if (directory.empty())
        directory = ".";
    TemporaryFile temporary((directory / ("." + target.filename().string() + ".XXXXXX")).string());
    if (!temporary.isOpen()) {
        error = systemError(("cannot create a temporary file in " + directory.string()).c_str());
        return false;
    }
    if (!writeAll(temporary.fd(), data)) {
        error = systemError("cannot write");
        return false;
    }
    const bool flushed = durability == Durability::Unflushed || ::fsync(temporary.fd()) == 0;
    if (::fchmod(temporary.fd(), newFileMode()) != 0 || !flushed) {
        error = systemError("cannot write");
        return false;
    }
    if (!temporary.close()) {
        error = systemError("cannot write");
        return false;
    }
    if (!temporary.renameTo(path)) {
        error = systemError("cannot replace it");
        return false;
    }
    return true;
}

