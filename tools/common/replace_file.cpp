#include "replace_file.h"

#include "file_kind_posix.h"
#include "temporary_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

// As many links as the kernel itself follows in one path before it gives up with ELOOP.
constexpr int kMostLinks = 40;

// The regular file to replace: where it is, and its state when it exists.
struct Target {
    std::string path;
    bool exists = false;
    struct stat info {};
};

std::string folderOf(const std::string& path)
{
    const std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

std::string nameOf(const std::string& path) { return std::filesystem::path(path).filename().string(); }

ReplaceFailure failure(ReplaceStep step, const std::string& path, const std::string& named, int error)
{
    return {step, path, path == named ? "" : named, error};
}

// Follows symbolic links from `named` to the file they lead to, which must be a regular file or nothing.
Result<Target, ReplaceFailure> findTarget(const std::string& named)
{
    std::string path = named;
    for (int links = 0;; ++links) {
        Target target{path};
        if (::lstat(path.c_str(), &target.info) != 0) {
            if (errno == ENOENT)
                return target;
            return failure(ReplaceStep::Inspect, path, named, errno);
        }
        const FileKind kind = fileKindOf(target.info.st_mode);
        if (kind == FileKind::Regular) {
            target.exists = true;
            return target;
        }
        if (kind != FileKind::SymbolicLink) {
            ReplaceFailure refused = failure(ReplaceStep::NotRegular, path, named, 0);
            refused.kind = kind;
            return refused;
        }
        if (links == kMostLinks)
            return failure(ReplaceStep::Inspect, named, named, ELOOP);
        std::vector<char> buffer(static_cast<std::size_t>(target.info.st_size > 0 ? target.info.st_size : 255) + 1);
        const ssize_t length = ::readlink(path.c_str(), buffer.data(), buffer.size());
        if (length < 0)
            return failure(ReplaceStep::Inspect, path, named, errno);
        if (static_cast<std::size_t>(length) == buffer.size())
            return failure(ReplaceStep::Inspect, path, named, ENAMETOOLONG);
        const std::string pointsTo(buffer.data(), static_cast<std::size_t>(length));
        path = pointsTo.starts_with('/') ? pointsTo : folderOf(path) + "/" + pointsTo;
    }
}

int writeAll(int fd, std::span<const std::uint8_t> data)
{
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t written = ::write(fd, data.data() + done, data.size() - done);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        done += static_cast<std::size_t>(written);
    }
    return 0;
}

mode_t newFileMode()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Gives the new file the old one's owner, group and permission bits, or a new file's bits. Owner
// and group are kept as far as the process may set them; where the group cannot be kept, the
// group's rights were meant for another group, so the file's own group gets only what others get.
// The bits are set last, as a change of owner clears the set-user-ID and set-group-ID bits.
int takeOverMode(int fd, const Target& target)
{
    if (!target.exists)
        return ::fchmod(fd, newFileMode()) == 0 ? 0 : errno;
    mode_t mode = target.info.st_mode & 07777;
    if (::fchown(fd, target.info.st_uid, target.info.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), target.info.st_gid) != 0)
        mode = (mode & ~static_cast<mode_t>(S_ISGID | S_IRWXG)) | ((mode & S_IRWXO) << 3);
    return ::fchmod(fd, mode) == 0 ? 0 : errno;
}

// Whether `name` is one that TemporaryFile gives a replacement of `target`: ".TARGET." and six
// letters or digits.
bool isTemporaryName(const std::string& name, const std::string& target)
{
    const std::string prefix = "." + target + ".";
    if (name.size() != prefix.size() + 6 || !name.starts_with(prefix))
        return false;
    return std::all_of(name.begin() + static_cast<long>(prefix.size()), name.end(),
                       [](unsigned char c) { return std::isalnum(c) != 0; });
}

// Removes the file when it is a regular file older than a minute that no process holds locked.
bool removeIfStale(const std::string& path)
{
    constexpr time_t kMinute = 60;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info {};
    const bool stale = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_mtime + kMinute < ::time(nullptr) &&
                       ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Removed while locked, so that no replacer starting now can take it over meanwhile.
    const bool removed = stale && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return removed;
}

}  // namespace

std::vector<std::string> removeStaleTemporaryFiles(const std::string& path)
{
    std::vector<std::string> removed;
    const auto found = findTarget(path);
    if (!found)
        return removed;
    const std::string folder = folderOf(found->path);
    const std::string name = nameOf(found->path);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string candidate = entry.path().filename().string();
        if (isTemporaryName(candidate, name) && removeIfStale(folder + "/" + candidate))
            removed.push_back(folder + "/" + candidate);
    }
    return removed;
}

Status<ReplaceFailure> replaceFile(const std::string& path, std::span<const std::uint8_t> data, Durability durability)
{
    auto found = findTarget(path);
    if (!found)
        return found.failure();
    const Target& target = *found;
    const std::string folder = folderOf(target.path);
    auto created = TemporaryFile::create(folder, nameOf(target.path));
    if (!created)
        return failure(ReplaceStep::CreateTemporary, folder, folder, created.failure());
    TemporaryFile& temporary = **created;

    int error = writeAll(temporary.fd(), data);
    if (error == 0)
        error = takeOverMode(temporary.fd(), target);
    if (error == 0 && durability == Durability::Flushed && ::fsync(temporary.fd()) != 0)
        error = errno;
    if (error == 0)
        error = temporary.close();
    if (error != 0)
        return failure(ReplaceStep::Write, target.path, path, error);
    if (const int renameError = temporary.renameTo(target.path))
        return failure(ReplaceStep::Rename, target.path, path, renameError);
    return Done{};
}

}  // namespace glyphfeed
