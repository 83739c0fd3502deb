/*
 * Places and removes the symbolic link that names the pseudo-terminal. refusal lets a path be used
 * only when nothing is there or a link to /dev/pts/ and digits is there. place swaps such a
 * leftover link through a temporary link and rename, then records the link's device, inode and
 * target. remove deletes the link only while all three still match.
 */
#include "line_link.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

constexpr std::string_view kPseudoTerminals = "/dev/pts/";

// /dev/pts/7 passes; /dev/pts/ and /dev/pts/7a do not.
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
    // readlink does not add a terminator, and a longer target is cut at 4096 bytes. A failure
    // gives an empty target, which isPseudoTerminal rejects.
    char target[4096];
    const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
    return length < 0 ? std::string() : std::string(target, static_cast<std::size_t>(length));
}

} // namespace

std::optional<LineFailure> LineLink::refusal(const std::string& path)
{
    // Links are not followed, so the entry at path is judged itself, not what it points to. ENOENT
    // means the path is free; any other error is reported.
    const auto kind = fileKindAt(path, Links::NotFollowed);
    if (!kind) {
        if (kind.failure() == ENOENT)
            return std::nullopt;
        return systemFailure(LineFailure::Step::LookAtLinkPath, path, kind.failure());
    }
    LineFailure occupied;
    occupied.step = LineFailure::Step::PathOccupied;
    occupied.path = path;
    occupied.occupant = *kind;
    if (*kind == FileKind::SymbolicLink) {
        occupied.target = linkTarget(path);
        if (isPseudoTerminal(occupied.target))
            return std::nullopt;
    }
    return occupied;
}

Status<LineFailure> LineLink::place(const std::string& path, const std::string& device)
{
    // A link this object placed earlier is taken away first, so it cannot be mistaken for a
    // leftover.
    remove();
    if (auto why = refusal(path))
        return std::move(*why);
    struct stat entry {};
    // Absent means a plain symlink is made. Present can only be a leftover pseudo-terminal link,
    // since refusal let it through.
    if (::lstat(path.c_str(), &entry) != 0) {
        if (::symlink(device.c_str(), path.c_str()) != 0)
            return systemFailure(LineFailure::Step::MakeLink, path);
    } else {
        // A link an earlier run left: the new one takes its place in one step.
        const std::string fresh = path + ".cardsim-" + std::to_string(::getpid());
        if (::symlink(device.c_str(), fresh.c_str()) != 0)
            return systemFailure(LineFailure::Step::MakeLink, fresh);
        if (::rename(fresh.c_str(), path.c_str()) != 0) {
            const LineFailure failure = systemFailure(LineFailure::Step::ReplaceLink, path);
            ::unlink(fresh.c_str());
            return failure;
        }
    }
    // The entry is examined again to record the identity of the link that now stands at path.
    if (::lstat(path.c_str(), &entry) != 0)
        return systemFailure(LineFailure::Step::LookAtLinkPath, path);
    path_ = path;
    target_ = device;
    device_ = entry.st_dev;
    inode_ = entry.st_ino;
    return Done{};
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

}  // namespace glyphfeed
