/*
 * Tells the kind of what stands at a path from the mode bits that stat or lstat fills in, without
 * opening it. fileKindOf maps those bits to a FileKind, and fileKindAt gets them for a path.
 */
#include "file_kind_posix.h"

#include <cerrno>
#include <sys/stat.h>

namespace glyphfeed {

// Each S_IS macro compares the file-type bits of the mode, so at most one test matches. A mode
// that none of them matches becomes Other.
FileKind fileKindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::Regular;
    if (S_ISDIR(mode))
        return FileKind::Directory;
    if (S_ISCHR(mode))
        return FileKind::CharacterDevice;
    if (S_ISBLK(mode))
        return FileKind::BlockDevice;
    if (S_ISFIFO(mode))
        return FileKind::Fifo;
    if (S_ISSOCK(mode))
        return FileKind::Socket;
    if (S_ISLNK(mode))
        return FileKind::SymbolicLink;
    return FileKind::Other;
}

Result<FileKind, int> fileKindAt(const std::string& path, Links links)
{
    struct stat info {};
    // stat follows a symbolic link to its target, so SymbolicLink can come back only with
    // Links::NotFollowed.
    const int looked = links == Links::Followed ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info);
    // errno is returned right after the failed call, before anything else can change it.
    if (looked != 0)
        return errno;
    return fileKindOf(info.st_mode);
}

}  // namespace glyphfeed
