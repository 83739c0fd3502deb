/*
 * Builds the terminal texts for a port that did not open: either the refused settings or the
 * device's error. They add a hint at where a missing COM port is mapped, and permission advice
 * built from the device's owner and group.
 */
#include "port_failure.h"

#include "device_error.h"

namespace {

constexpr char kUsualSerialGroup[] = "dialout";

// usermod -aG adds a group without dropping the user's others; the membership applies only from
// the next login.
std::string joinGroup(const std::string& group)
{
    return "sudo usermod -aG " + group + " $USER (then log in again)";
}

}  // namespace

std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings,
                               const std::string& settingsFile)
{
    // An empty device means the link refused the settings before any device was named.
    if (failure.device.empty()) {
        // All four settings are named, since any of them may be the one refused.
        return "fontpush: the link settings were refused: card type " + std::to_string(settings.cardType) +
               ", COM" + std::to_string(settings.commPort) + ", " + std::to_string(settings.baudRate) +
               " baud, card number " + std::to_string(settings.cardNumber) + "\n";
    }
    std::string text = "fontpush: cannot open " + failure.device + ": " + systemErrorText(failure.error) + "\n";
    text += deviceErrorAdvice(failure.device, failure.error);
    // Example: commPort 3 on Linux adds the line COM3=/dev/ttyUSB0 as a sample.
    if (isMissingDevice(failure.error)) {
        const std::string port = "COM" + std::to_string(settings.commPort);
        text += "fontpush: the device of " + port + " is set in the group [Ports] of " + settingsFile +
                ", for example " + port + "=" + exampleComDevice() + "\n";
    }
    return text;
}

std::optional<std::string> joinableGroup(const std::optional<DeviceAccess>& access)
{
    if (!access)
        return std::string(kUsualSerialGroup);
    // The superuser's group is no group for a user to join, whatever its mode bits say.
    if (access->groupMayReadWrite && access->groupId != 0)
        return access->group;
    return std::nullopt;
}

std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access)
{
    if (!access) {
        return "fontpush: to use " + device + " you must be a member of the group that owns it (usually " +
               kUsualSerialGroup + "), for example: " + joinGroup(kUsualSerialGroup) + "\n";
    }
    if (const auto group = joinableGroup(access)) {
        return "fontpush: to use " + device + " you must be a member of the group '" + *group +
               "', for example: " + joinGroup(*group) + "\n";
    }
    // The udev example uses kernelName because a rule's KERNEL key matches the kernel's device
    // name, not a link to it.
    return "fontpush: only its owner '" + access->owner + "' may open " + device +
           "; a udev rule can hand it to the distribution's serial group (dialout on Debian and Ubuntu, uucp on "
           "Arch Linux), for example the line SUBSYSTEM==\"tty\", KERNEL==\"" +
           access->kernelName + "\", GROUP=\"" + kUsualSerialGroup +
           "\", MODE=\"0660\" in /etc/udev/rules.d/50-serial-port.rules, then " + joinGroup(kUsualSerialGroup) +
           "\n";
}
