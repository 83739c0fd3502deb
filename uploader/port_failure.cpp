/*
 * Builds the lines printed on standard error when the link cannot open its port.
 * describeOpenFailure picks the case. With no device named, it lists the refused settings.
 * Otherwise it gives the system's error text. For EACCES or EPERM, examineDevice reads the
 * device's owner, group and mode bits, and permissionAdvice turns them into a group to join or a
 * udev rule. For ENOENT, it points to the [Ports] entry of the settings file. Every piece of text
 * returned starts with "fontpush: " and ends with a newline.
 */
#include "port_failure.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>

#include <QSettings>

#include "settings_file.h"

namespace {

constexpr char kUsualSerialGroup[] = "dialout";

// Returns nullopt when stat fails, and permissionAdvice then falls back to naming
// kUsualSerialGroup. Because stat follows symbolic links, the owner, group and mode are those of
// the device node itself.
std::optional<DeviceAccess> examineDevice(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return std::nullopt;
    DeviceAccess access;
    std::error_code error;
    // Resolves a link to the real node so the udev rule can match its kernel name; for example, a
    // link to /dev/ttyUSB0 gives ttyUSB0. On error, the last component of the given path is used
    // instead.
    const std::filesystem::path resolved = std::filesystem::canonical(device, error);
    access.kernelName = (error ? std::filesystem::path(device) : resolved).filename().string();
    const struct passwd* user = ::getpwuid(info.st_uid);
    // An id with no entry in the user or group database is shown as its number.
    access.owner = user ? std::string(user->pw_name) : std::to_string(info.st_uid);
    const struct group* entry = ::getgrgid(info.st_gid);
    access.group = entry ? std::string(entry->gr_name) : std::to_string(info.st_gid);
    access.groupId = info.st_gid;
    // The group counts as a way in only when it has both the read and the write bit; otherwise the
    // owner-only advice is given.
    access.groupMayReadWrite = (info.st_mode & S_IRGRP) && (info.st_mode & S_IWGRP);
    return access;
}

std::string joinGroup(const std::string& group)
{
    // The added membership applies only to a new login session, hence the note.
    return "sudo usermod -aG " + group + " $USER (then log in again)";
}

std::string settingsFile()
{
    // Names the same file that deviceForPort reads the port map from, so the hint points at the
    // file to edit.
    return openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile))->fileName().toStdString();
}

}  // namespace

std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings)
{
    // An empty device means the link refused the settings themselves before any device was tried.
    if (failure.device.empty()) {
        return "fontpush: the link settings were refused: card type " + std::to_string(settings.cardType) +
               ", COM" + std::to_string(settings.commPort) + ", " + std::to_string(settings.baudRate) +
               " baud, card number " + std::to_string(settings.cardNumber) + "\n";
    }
    std::string text = "fontpush: cannot open " + failure.device + ": " + std::strerror(failure.error) + "\n";
    if (failure.error == EACCES || failure.error == EPERM)
        text += permissionAdvice(failure.device, examineDevice(failure.device));
    // The mapped device does not exist; for commPort 3 the hint reads "COM3=/dev/ttyUSB0".
    if (failure.error == ENOENT) {
        const std::string port = "COM" + std::to_string(settings.commPort);
        text += "fontpush: the device of " + port + " is set in the group [Ports] of " + settingsFile() +
                ", for example " + port + "=/dev/ttyUSB0\n";
    }
    return text;
}

std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access)
{
    if (!access) {
        return "fontpush: to use " + device + " you must be a member of the group that owns it (usually " +
               kUsualSerialGroup + "), for example: " + joinGroup(kUsualSerialGroup) + "\n";
    }
    // The superuser's group is no group for a user to join, whatever its mode bits say.
    if (access->groupMayReadWrite && access->groupId != 0) {
        return "fontpush: to use " + device + " you must be a member of the group '" + access->group +
               "', for example: " + joinGroup(access->group) + "\n";
    }
    // Reached when the group lacks read or write access, or the group is the superuser's. For a
    // device owned by root with mode 0600 named ttyUSB0, the rule line carries KERNEL=="ttyUSB0".
    return "fontpush: only its owner '" + access->owner + "' may open " + device +
           "; a udev rule can hand it to the distribution's serial group (dialout on Debian and Ubuntu, uucp on "
           "Arch Linux), for example the line SUBSYSTEM==\"tty\", KERNEL==\"" +
           access->kernelName + "\", GROUP=\"" + kUsualSerialGroup +
           "\", MODE=\"0660\" in /etc/udev/rules.d/50-serial-port.rules, then " + joinGroup(kUsualSerialGroup) +
           "\n";
}
