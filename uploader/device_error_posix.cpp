/*
 * The Linux side of describing a port that would not open: the errno text, the missing-device
 * test, and, for EACCES or EPERM, a hint that names the group owning the device.
 */
#include "device_error.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>

namespace {

// The group that owns the device (usually dialout), or empty when it cannot be told.
std::string owningGroup(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return {};
    const struct group* entry = ::getgrgid(info.st_gid);
    // A gid with no group entry is shown as its number.
    return entry ? std::string(entry->gr_name) : std::to_string(info.st_gid);
}

}  // namespace

std::string systemErrorText(int error)
{
    return std::strerror(error);
}

bool isMissingDevice(int error)
{
    return error == ENOENT;
}

std::string deviceErrorAdvice(const std::string& device, int error)
{
    if (error != EACCES && error != EPERM)
        return {};
    const std::string group = owningGroup(device);
    // When the group is unknown, the advice names dialout in the usermod command.
    const std::string named = group.empty() ? std::string("that owns it (usually dialout)") : "'" + group + "'";
    return "fontpush: to use " + device + " you must be a member of the group " + named +
           ", for example: sudo usermod -aG " + (group.empty() ? std::string("dialout") : group) +
           " $USER (then log in again)\n";
}

const char* exampleComDevice()
{
    return "/dev/ttyUSB0";
}
