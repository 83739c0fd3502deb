#include "fontpush_messages.h"

#include "com_ports.h"

namespace glyphfeed {

namespace {

constexpr char kUsualSerialGroup[] = "dialout";
// Clears the exclusive mode of the terminal named by its argument; only an administrator gets past it.
constexpr char kClearExclusiveScript[] = "import os, sys, fcntl, termios; fcntl.ioctl(os.open(sys.argv[1], "
                                         "os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK), termios.TIOCNXCL)";

std::string joinGroup(const std::string& group)
{
    return "sudo usermod -aG " + group + " $USER (然后重新登录)";
}

// The group to join for the device when its members may open it (never the superuser's group),
// the usual serial group when the device could not be examined, none when only its owner may.
std::optional<std::string> joinableGroup(const std::optional<DeviceAccess>& access)
{
    if (!access)
        return std::string(kUsualSerialGroup);
    if (access->groupMayReadWrite && access->groupId != 0)
        return access->group;
    return std::nullopt;
}

// A stored setting by its name, and the option that stands in for it.
struct SettingWords {
    const char* name;
    const char* option;
};

SettingWords wordsOf(PlanFailure::Setting setting)
{
    switch (setting) {
    case PlanFailure::Setting::CardType:
        return {"控制卡类型", "--card-type"};
    case PlanFailure::Setting::Rate:
        return {"波特率", "--rate"};
    case PlanFailure::Setting::CardNumber:
        return {"卡号", "--number"};
    case PlanFailure::Setting::Port:
        break;
    }
    return {"串口号", "--port"};
}

// The path as one word of a shell's command line.
std::string shellWord(const std::string& text)
{
    constexpr char kPlain[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_/.:+,=@%-";
    if (!text.empty() && text.find_first_not_of(kPlain) == std::string::npos)
        return text;
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The exclusive mode lives with the open terminal, not with the program that set it: it goes when
// the last program that holds the device open closes it (for a pseudo-terminal, when its other end
// closes), when an adapter is unplugged, or when an administrator, whom it does not keep out,
// clears it.
std::vector<std::string> leftExclusiveAdvice(const std::string& device)
{
    return {device + " 处于独占状态 (TIOCEXCL), 却没有程序锁住它: 多半是某个程序被强行结束 (如 kill -9) 时留下的",
            "最后一个打开着它的程序关闭它时独占状态才解除 (伪终端则在其另一端关闭时); 用 sudo fuser -v " +
                shellWord(device) + " 查看哪些程序还打开着它, USB 串口适配器拔下再插上即可",
            "管理员也可以立即解除: sudo python3 -c '" + std::string(kClearExclusiveScript) + "' " + shellWord(device)};
}

}  // namespace

std::string errorLine(const std::string& text)
{
    return "fontpush: " + text + "\n";
}

std::string portAssignmentForm()
{
    return "应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 " + std::to_string(kFirstComPort) + "-" +
           std::to_string(kLastComPort) + ", 设备为空时删除)";
}

std::string portAssignmentRefusal(const LinkPort& assignment)
{
    const std::string com = "COM" + std::to_string(assignment.comNumber);
    switch (portLineProblem(assignment.device).value_or(PortLineProblem::NotADevicePath)) {
    case PortLineProblem::NotUtf8:
        // Its bytes are not shown: they are no text a terminal or the window can show either.
        return com + " 的设备路径不是有效的 UTF-8 文本，设置文件无法原样保存它，什么也没有保存";
    case PortLineProblem::NotADevicePath:
        break;
    }
    return com + "=" + assignment.device + " 无效: " + portAssignmentForm();
}

std::string planFailureReason(const PlanFailure& failure)
{
    switch (failure.what) {
    case PlanFailure::What::SamePort:
        return failure.firstLine + " 和 " + failure.secondLine + " 是同一个串口 " + failure.device;
    case PlanFailure::What::InvalidPortMapEntry:
        return "保存的设置 [Ports] 中的 " + portAssignmentRefusal({failure.value, failure.device});
    case PlanFailure::What::InvalidStoredValue:
        break;
    }
    const std::string value = failure.value == kUnreadableStoredValue
                                  ? std::string("太长, 无法读出")
                                  : " " + std::to_string(failure.value) + " 无效";
    const SettingWords words = wordsOf(failure.setting);
    return "保存的设置中的" + std::string(words.name) + value + ", 请用 " + words.option +
           " 指定";
}

std::string shortLibraryQuestion(const std::string& path, std::size_t bytesInFile)
{
    return shortLibraryText(path, bytesInFile) + ".\n照样发送时, 缺少的 " + std::to_string(kLibrarySize - bytesInFile) +
           " 字节以零补足, 控制卡中这部分原有的字模会被抹去.\n仍要发送吗?";
}

std::string shortLibraryRefusal(const std::string& path, std::size_t bytesInFile)
{
    return shortLibraryText(path, bytesInFile) + "; 什么也没有发送; 若要照样发送 (缺少的部分补零), 请加 " +
           kAllowShortOption;
}

std::vector<std::string> openFailureReasons(const PlannedLine& line, const LinkOpenFailure& failure,
                                            const std::string& settingsFile)
{
    // A device named directly is its line's name already.
    const std::string named = line.name == failure.device ? std::string() : line.name + ": ";
    std::vector<std::string> reasons{named + openFailureReason(failure)};
    // Where the line's device is set, and how to find the ports this computer has.
    const auto pointToThePorts = [&] {
        if (line.port.comNumber != 0 && !settingsFile.empty()) {
            reasons.push_back(line.name + " 对应的设备在 " + settingsFile + " 的 [Ports] 组中设定, 例如: fontpush --map " +
                              line.name + "=" + exampleComDevice());
        }
        reasons.push_back("fontpush --list-ports 列出本机的串口");
    };
    if (failure.what == LinkOpenFailure::What::NotASerialPort)
        pointToThePorts();
    if (failure.what != LinkOpenFailure::What::Device)
        return reasons;
    switch (classifyDeviceError(failure.error)) {
    case DeviceError::NoPermission:
        reasons.push_back(permissionAdvice(failure.device, examineDevice(failure.device)));
        break;
    case DeviceError::Busy:
        if (failure.leftExclusive) {
            for (std::string advice : leftExclusiveAdvice(failure.device))
                reasons.push_back(std::move(advice));
        } else {
            reasons.push_back(failure.device + " 正被其他程序使用");
        }
        break;
    case DeviceError::Missing:
        pointToThePorts();
        break;
    default:
        break;
    }
    return reasons;
}

std::string openFailureLines(const PlannedLine& line, const LinkOpenFailure& failure, const std::string& settingsFile)
{
    std::string text;
    for (const std::string& reason : openFailureReasons(line, failure, settingsFile))
        text += errorLine(reason);
    return text;
}

std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access)
{
    if (!access) {
        return "要使用 " + device + ", 须是拥有它的用户组 (通常是 " + kUsualSerialGroup + ") 的成员, 例如: " +
               joinGroup(kUsualSerialGroup);
    }
    if (const auto group = joinableGroup(access))
        return "要使用 " + device + ", 须是用户组 '" + *group + "' 的成员, 例如: " + joinGroup(*group);
    return "只有其所有者 '" + access->owner + "' 能打开 " + device +
           "; 可用 udev 规则把它交给发行版的串口用户组 (Debian 和 Ubuntu 是 dialout, Arch Linux 是 uucp), "
           "例如在 /etc/udev/rules.d/50-serial-port.rules 中写一行 SUBSYSTEM==\"tty\", KERNEL==\"" +
           access->kernelName + "\", GROUP=\"" + kUsualSerialGroup + "\", MODE=\"0660\", 然后 " +
           joinGroup(kUsualSerialGroup);
}

std::string probeText(const DeviceProbe& probe, const std::string& device)
{
    switch (probe.state) {
    case DeviceProbe::State::Free:
        return "可以打开";
    case DeviceProbe::State::Missing:
        return "不存在";
    case DeviceProbe::State::Busy:
        return "正被占用";
    case DeviceProbe::State::LeftExclusive:
        return "处于独占状态, 却没有程序锁住它 (fontpush --upload 会说明如何解除)";
    case DeviceProbe::State::NotASerialPort:
        return notASerialPortText(probe.kind);
    case DeviceProbe::State::Refused:
        break;
    }
    const DeviceError error = classifyDeviceError(probe.error);
    if (error == DeviceError::NotASerialPort)
        return "不是串口";
    std::string text = "打不开: " + systemErrorText(probe.error);
    if (error == DeviceError::NoPermission) {
        const auto group = joinableGroup(examineDevice(device));
        text += group ? " (须是用户组 '" + *group + "' 的成员)" : std::string(" (只有其所有者能打开)");
    }
    if (error == DeviceError::NoHardware)
        text += " (没有串口硬件)";
    return text;
}

}  // namespace glyphfeed
