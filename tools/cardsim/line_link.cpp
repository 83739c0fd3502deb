#include "line_link.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::string_view kPseudoTerminals = "/dev/pts/";

std::string systemError(const std::string& what)
{
    return what + ": " + std::strerror(errno);
}

bool isPseudoTerminal(std::string_view target)
{
    if (target.substr(0, kPseudoTerminals.size()) != kPseudoTerminals)
        return false;
    const std::string_view number = target.substr(kPseudoTerminals.size());
    return !number.empty() &&
           std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

std::string linkTarget(const std::string& path)
{
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

const char* kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return "a regular file";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISSOCK(mode))
        return "a socket";
    return "something";
}

} // namespace

std::string LineLink::refusal(const std::string& path)
{
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0)
        return errno == ENOENT ? std::string() : systemError(path);
    const std::string prefix = "will not replace " + path + ": it is ";
    if (!S_ISLNK(entry.st_mode))
        return prefix + kindOf(entry.st_mode) + ", not a link to a pseudo-terminal";
    const std::string target = linkTarget(path);
    if (isPseudoTerminal(target))
        return {};
    return prefix + "a link to " + (target.empty() ? "nothing readable" : target) + ", not to a pseudo-terminal";
}

std::string LineLink::place(const std::string& path, const std::string& device)
{
    remove();
    if (std::string why = refusal(path); !why.empty())
        return why;
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) {
        if (::symlink(device.c_str(), path.c_str()) != 0)
            return systemError(path);
    } else {
        // A link an earlier run left: the new one takes its place in one step.
        const std::string fresh = path + ".cardsim-" + std::to_string(::getpid());
        if (::symlink(device.c_str(), fresh.c_str()) != 0)
            return systemError(fresh);
        if (::rename(fresh.c_str(), path.c_str()) != 0) {
            const std::string error = systemError(path);
            ::unlink(fresh.c_str());
            return error;
        }
    }
    if (::lstat(path.c_str(), &entry) != 0)
        return systemError(path);
    path_ = path;
    target_ = device;
    device_ = entry.st_dev;
    inode_ = entry.st_ino;
    return {};
}

void LineLink::remove()
{
    if (path_.empty())
        return;
    struct stat entry {};
    if (::lstat(path_.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode) && entry.st_dev == device_ &&
        entry.st_ino == inode_ && linkTarget(path_) == target_)
        ::unlink(path_.c_str());
    path_.clear();
}
