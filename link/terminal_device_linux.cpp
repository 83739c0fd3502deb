#include "terminal_device.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

std::optional<DeviceKind> kindUnlessCharacterDevice(mode_t mode)
{
    if (S_ISCHR(mode))
        return std::nullopt;
    if (S_ISREG(mode))
        return DeviceKind::RegularFile;
    if (S_ISDIR(mode))
        return DeviceKind::Directory;
    if (S_ISFIFO(mode))
        return DeviceKind::Fifo;
    if (S_ISSOCK(mode))
        return DeviceKind::Socket;
    if (S_ISBLK(mode))
        return DeviceKind::BlockDevice;
    return DeviceKind::Other;
}

TerminalOpening refused(int error)
{
    return {-1, PortRefusal{error, std::nullopt, false}};
}

TerminalOpening refused(DeviceKind kind)
{
    return {-1, PortRefusal{0, kind, false}};
}

}  // namespace

TerminalOpening openTerminal(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return refused(errno);
    if (const auto kind = kindUnlessCharacterDevice(info.st_mode))
        return refused(*kind);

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
    if (::fstat(fd, &info) != 0) {
        const int error = errno;
        ::close(fd);
        return refused(error);
    }
    std::optional<DeviceKind> kind = kindUnlessCharacterDevice(info.st_mode);
    if (!kind && !::isatty(fd))
        kind = DeviceKind::CharacterDevice;
    if (kind) {
        ::close(fd);
        return refused(*kind);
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
