/*
 * POSIX side of device errors: it reads a device's owner, group and group bits with stat, and
 * sorts errno values into the failures a user can mend.
 */
#include "device_error.h"

#include <cerrno>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

namespace glyphfeed {

std::optional<DeviceAccess> examineDevice(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return std::nullopt;
    DeviceAccess access;
    std::error_code error;
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    // canonical resolves every link to the real device; when it fails, the last part of the path
    // as given is used.
    access.kernelName = (error ? std::filesystem::path(device) : resolved).filename().string();
    const struct passwd* user = ::getpwuid(info.st_uid);
    // A user with no password entry is named by the numeric id.
    access.owner = user ? std::string(user->pw_name) : std::to_string(info.st_uid);
    const struct group* entry = ::getgrgid(info.st_gid);
    access.group = entry ? std::string(entry->gr_name) : std::to_string(info.st_gid);
    access.groupId = info.st_gid;
    // Group members count only when both the read and the write bit are set.
    access.groupMayReadWrite = (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
    return access;
}

DeviceError classifyDeviceError(int error)
{
    switch (error) {
    case ENOENT:
        return DeviceError::Missing;
    case EBUSY:
        return DeviceError::Busy;
    case EACCES:
    case EPERM:
        return DeviceError::NoPermission;
    case ENOTTY:
        return DeviceError::NotASerialPort;
    case EIO:
        return DeviceError::NoHardware;
    default:
        return DeviceError::Other;
    }
}

const char* exampleComDevice()
{
    return "/dev/ttyUSB0";
}

}  // namespace glyphfeed
