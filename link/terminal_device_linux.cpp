#include "terminal_device.h"

#include "file_kind_posix.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

TerminalOpening refused(int error)
{
    return {-1, PortFailure::system(error)};
}

TerminalOpening refused(FileKind kind)
{
    return {-1, PortFailure::notATerminal(kind)};
}

}  // namespace

TerminalOpening openTerminal(const std::string& device)
{
    const auto found = fileKindAt(device, Links::Followed);
    if (!found)
        return refused(found.failure());
    if (*found != FileKind::CharacterDevice)
        return refused(*found);

    int fd;
    do {
        fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        TerminalOpening opening = refused(errno);
        // The exclusive mode refuses every later opener without administrator rights, but only a
        // program that holds the port takes its lock.
        opening.refusal.leftExclusive = opening.refusal.error == EBUSY && isDeviceLocked(device) == false;
        return opening;
    }
    // The path may have been replaced since it was looked at.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(error);
    }
    const FileKind kind = fileKindOf(info.st_mode);
    if (kind != FileKind::CharacterDevice || !::isatty(fd)) {
        ::close(fd);
        return refused(kind);
    }
    return {fd, {}};
}

std::optional<bool> isDeviceLocked(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return std::nullopt;
    std::ifstream locks("/proc/locks");
    if (!locks)
        return std::nullopt;
    // "1: FLOCK  ADVISORY  WRITE 1234 00:1b:3 0 EOF": the file's device in hexadecimal and its
    // inode; a program waiting for a lock is listed with "->" and holds none.
    for (std::string line; std::getline(locks, line);) {
        if (line.find("->") != std::string::npos)
            continue;
        std::istringstream fields(line);
        std::string field;
        while (fields >> field) {
            unsigned major = 0;
            unsigned minor = 0;
            unsigned long inode = 0;
            char end = 0;
            if (std::sscanf(field.c_str(), "%x:%x:%lu%c", &major, &minor, &inode, &end) == 3) {
                if (major == ::major(info.st_dev) && minor == ::minor(info.st_dev) && inode == info.st_ino)
                    return true;
                break;
            }
        }
    }
    return false;
}

}  // namespace glyphfeed
