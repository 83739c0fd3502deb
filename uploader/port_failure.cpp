#include "port_failure.h"

#include <cerrno>
#include <cstring>
#include <grp.h>
#include <sys/stat.h>

#include <QSettings>

#include "settings_file.h"

namespace {

// The group that owns the device (usually dialout), or empty when it cannot be told.
std::string owningGroup(const std::string& device)
{
    struct stat info {};
    if (::stat(device.c_str(), &info) != 0)
        return {};
    const struct group* entry = ::getgrgid(info.st_gid);
    return entry ? std::string(entry->gr_name) : std::to_string(info.st_gid);
}

std::string settingsFile()
{
    return openUserSettingsFile(QString::fromLatin1(kLinkSettingsFile))->fileName().toStdString();
}

}  // namespace

std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings)
{
    if (failure.device.empty()) {
        return "fontpush: the link settings were refused: card type " + std::to_string(settings.cardType) +
               ", COM" + std::to_string(settings.commPort) + ", " + std::to_string(settings.baudRate) +
               " baud, card number " + std::to_string(settings.cardNumber) + "\n";
    }
    std::string text = "fontpush: cannot open " + failure.device + ": " + std::strerror(failure.error) + "\n";
    if (failure.error == EACCES || failure.error == EPERM) {
        const std::string group = owningGroup(failure.device);
        const std::string named = group.empty() ? std::string("that owns it (usually dialout)") : "'" + group + "'";
        text += "fontpush: to use " + failure.device + " you must be a member of the group " + named +
                ", for example: sudo usermod -aG " + (group.empty() ? std::string("dialout") : group) +
                " $USER (then log in again)\n";
    }
    if (failure.error == ENOENT) {
        const std::string port = "COM" + std::to_string(settings.commPort);
        text += "fontpush: the device of " + port + " is set in the group [Ports] of " + settingsFile() +
                ", for example " + port + "=/dev/ttyUSB0\n";
    }
    return text;
}
