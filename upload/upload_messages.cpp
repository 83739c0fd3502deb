#include "upload_messages.h"

#include "card_kind.h"
#include "hex_digits.h"

namespace {

constexpr char kUsualSerialGroup[] = "dialout";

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

std::string storedSettingName(PlanFailure::Setting setting)
{
    switch (setting) {
    case PlanFailure::Setting::CardType:
        return "控制卡类型";
    case PlanFailure::Setting::Rate:
        return "波特率";
    case PlanFailure::Setting::CardNumber:
        return "卡号";
    case PlanFailure::Setting::Port:
        return "串口号";
    }
    return {};
}

std::string optionForSetting(PlanFailure::Setting setting)
{
    switch (setting) {
    case PlanFailure::Setting::CardType:
        return "--card-type";
    case PlanFailure::Setting::Rate:
        return "--rate";
    case PlanFailure::Setting::CardNumber:
        return "--number";
    case PlanFailure::Setting::Port:
        return "--port";
    }
    return {};
}

std::string fileKindText(FileKind kind)
{
    switch (kind) {
    case FileKind::Directory:
        return "是文件夹";
    case FileKind::Fifo:
        return "是管道, 不是普通文件";
    case FileKind::Device:
        return "是设备, 不是普通文件";
    case FileKind::Other:
        break;
    }
    return "不是普通文件";
}

std::string refusedParameterText(LinkOpenFailure::Parameter parameter, int value)
{
    const std::string number = std::to_string(value);
    switch (parameter) {
    case LinkOpenFailure::Parameter::Port:
        return value == 0 ? std::string("没有指定串口设备") : "串口号 " + number + " 无效";
    case LinkOpenFailure::Parameter::Rate:
        return "波特率 " + number + " 无效";
    case LinkOpenFailure::Parameter::CardNumber:
        return "卡号 " + number + " 无效";
    case LinkOpenFailure::Parameter::CardType:
        return "控制卡类型 " + number + " 无效";
    case LinkOpenFailure::Parameter::Display:
        return "显示屏的大小或色彩模式不适合控制卡类型 " + number;
    }
    return {};
}

std::string exchangeText(const ExchangeFailure& exchange)
{
    using What = ExchangeFailure::What;
    const std::string attempts = std::to_string(exchange.attempts) + " 次尝试";
    switch (exchange.what) {
    case What::NotOpen:
        return "串口没有打开";
    case What::OutOfRange:
        return "命令超出控制卡的范围, 没有发送";
    case What::NoAnswer:
        return attempts + "都没有应答";
    case What::WrongAnswer:
        return attempts + ", 最后的应答为 \"" + printableText(exchange.lastAnswer) + "\"";
    case What::NotSent:
        return "帧发不出去";
    case What::PortLost:
        return "串口断开了";
    case What::Interrupted:
        return "已停止";
    }
    return attempts;
}

}  // namespace

std::string errorLine(const std::string& text)
{
    return "fontpush: " + text + "\n";
}

std::string planFailureReason(const PlanFailure& failure)
{
    if (failure.what == PlanFailure::What::SamePort)
        return failure.firstLine + " 和 " + failure.secondLine + " 是同一个串口 " + failure.device;
    return "保存的设置中的" + storedSettingName(failure.setting) + " " + std::to_string(failure.value) + " 无效, 请用 " +
           optionForSetting(failure.setting) + " 指定";
}

std::string libraryFailureReason(const LibraryFailure& failure)
{
    std::string reason;
    switch (failure.what) {
    case LibraryFailure::What::Empty:
        reason = "文件为空";
        break;
    case LibraryFailure::What::NotRegular:
        reason = fileKindText(failure.kind);
        break;
    case LibraryFailure::What::System:
        reason = systemErrorText(failure.error);
        break;
    }
    return std::string(kLibraryMissingText) + " " + failure.path + ": " + reason;
}

std::string openFailureReason(const LinkOpenFailure& failure)
{
    switch (failure.what) {
    case LinkOpenFailure::What::AlreadyOpen:
        return "串口已经打开";
    case LinkOpenFailure::What::Parameter:
        return refusedParameterText(failure.parameter, failure.value);
    case LinkOpenFailure::What::Device:
        break;
    }
    return "无法打开 " + failure.device + ": " + systemErrorText(failure.error);
}

std::string openFailureLines(const PlannedLine& line, const LinkOpenFailure& failure, const std::string& settingsFile)
{
    // A device named directly is its line's name already.
    const std::string named = line.name == failure.device ? std::string() : line.name + ": ";
    std::string text = errorLine(named + openFailureReason(failure));
    if (failure.what != LinkOpenFailure::What::Device)
        return text;
    switch (classifyDeviceError(failure.error)) {
    case DeviceError::NoPermission:
        text += permissionAdvice(failure.device, examineDevice(failure.device));
        break;
    case DeviceError::Busy:
        text += errorLine(failure.device + " 正被其他程序使用");
        break;
    case DeviceError::Missing:
        if (line.port.comNumber != 0 && !settingsFile.empty()) {
            text += errorLine(line.name + " 对应的设备在 " + settingsFile + " 的 [Ports] 组中设定, 例如: fontpush --map " +
                              line.name + "=" + exampleComDevice());
        }
        text += errorLine("fontpush --list-ports 列出本机的串口");
        break;
    default:
        break;
    }
    return text;
}

std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access)
{
    if (!access) {
        return errorLine("要使用 " + device + ", 须是拥有它的用户组 (通常是 " + kUsualSerialGroup + ") 的成员, 例如: " +
                         joinGroup(kUsualSerialGroup));
    }
    if (const auto group = joinableGroup(access))
        return errorLine("要使用 " + device + ", 须是用户组 '" + *group + "' 的成员, 例如: " + joinGroup(*group));
    return errorLine("只有其所有者 '" + access->owner + "' 能打开 " + device +
                     "; 可用 udev 规则把它交给发行版的串口用户组 (Debian 和 Ubuntu 是 dialout, Arch Linux 是 uucp), "
                     "例如在 /etc/udev/rules.d/50-serial-port.rules 中写一行 SUBSYSTEM==\"tty\", KERNEL==\"" +
                     access->kernelName + "\", GROUP=\"" + kUsualSerialGroup + "\", MODE=\"0660\", 然后 " +
                     joinGroup(kUsualSerialGroup));
}

std::string stepFailureReason(const StepFailure& failure, const LinkSettings& card)
{
    using What = ExchangeFailure::What;
    const std::string step = failure.what == StepFailure::What::Block
                                 ? "第 " + std::to_string(failure.blockIndex + 1) + " 块 (共 " +
                                       std::to_string(failure.blockTotal) + " 块)"
                                 : std::string("结束命令");
    const std::string text = step + ": " + exchangeText(failure.exchange);
    switch (failure.exchange.what) {
    case What::NoAnswer:
    case What::WrongAnswer: {
        const char* type = card.cardType == static_cast<int>(CardKind::CardA) ? "A型卡" : "B型卡";
        return text + "; 请检查控制卡的卡号是否为 " + std::to_string(card.cardNumber) + ", 类型是否为" + type +
               ", 波特率是否为 " + std::to_string(card.baudRate) + ", 以及连线";
    }
    case What::PortLost:
        return text + "; 请检查连线, 以及串口适配器是否还插着";
    case What::NotSent:
        return text + "; 线路不收数据: 请检查连线和串口的硬件流控";
    default:
        return text;
    }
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
