/*
 * Turns upload results into the user's messages: a line's label, why a block or a port failed with
 * what to check, each card's result line, and the exit status. FontLink exchange outcomes become
 * text. When the card gave no answer or a wrong one, the link settings are added as things to
 * check.
 */
#include "upload_report.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "card_kind.h"
#include "port_failure.h"
#include "hex_digits.h"
#include "serial_devices.h"

namespace {

std::string exchangeText(const FontLink::Exchange& exchange)
{
    using Outcome = FontLink::Exchange::Outcome;
    // Outcomes that never got as far as attempts leave out the attempt count.
    const std::string attempts = std::to_string(exchange.attempts) + " 次尝试";
    switch (exchange.outcome) {
    case Outcome::Accepted:
        return attempts + ", 已应答";
    case Outcome::NoAnswer:
        return attempts + "都没有应答";
    case Outcome::WrongAnswer:
        return attempts + ", 最后的应答为 \"" + printableText(exchange.lastReceived) + "\"";
    case Outcome::NotSent:
        return "帧发不出去";
    case Outcome::PortLost:
        return "串口断开了";
    case Outcome::Interrupted:
        return "已停止";
    }
    // Reached only by an outcome value outside the cases listed.
    return attempts;
}

}  // namespace

std::string lineLabel(const PlannedLine& line)
{
    // comNumber 0 marks a device named directly, and its label is the device alone.
    return line.port.comNumber == 0 ? line.port.device : line.name + " " + line.port.device;
}

std::string stepFailureReason(int blockIndex, int blockTotal, const FontLink::Exchange& exchange,
                              const LinkSettings& settings)
{
    using Outcome = FontLink::Exchange::Outcome;
    // An index at or past the total stands for the closing command. Otherwise blocks count from 1:
    // index 16 of 511 reads as block 17 of 511.
    const std::string what = blockIndex < blockTotal ? "第 " + std::to_string(blockIndex + 1) + " 块 (共 " +
                                                           std::to_string(blockTotal) + " 块)"
                                                     : std::string("结束命令");
    const std::string text = what + ": " + exchangeText(exchange);
    switch (exchange.outcome) {
    case Outcome::NoAnswer:
    case Outcome::WrongAnswer: {
        // Any cardType other than CardA is reported as type B.
        const char* type = settings.cardType == static_cast<int>(CardKind::CardA) ? "A型卡" : "B型卡";
        return text + "; 请检查控制卡的卡号是否为 " + std::to_string(settings.cardNumber) + ", 类型是否为" + type +
               ", 波特率是否为 " + std::to_string(settings.baudRate) + ", 以及连线";
    }
    case Outcome::PortLost:
        return text + "; 请检查连线, 以及串口适配器是否还插着";
    case Outcome::NotSent:
        return text + "; 线路不收数据: 请检查连线和串口的硬件流控";
    default:
        return text;
    }
}

std::string openFailureReason(const FontLink::OpenFailure& failure)
{
    // An empty device means no port was tried: the settings themselves were rejected.
    if (failure.device.empty())
        return "控制卡类型, 波特率或卡号无效";
    return "无法打开 " + failure.device + ": " + std::strerror(failure.error);
}

std::string openFailureAdvice(const PlannedLine& line, const FontLink::OpenFailure& failure,
                              const std::string& settingsFile)
{
    // A device named directly is its line's name already.
    const std::string named = line.name == failure.device ? std::string() : line.name + ": ";
    // Each line of advice starts with "fontpush: ", like the program's other messages on standard
    // error.
    std::string text = "fontpush: " + named + openFailureReason(failure) + "\n";
    switch (failure.error) {
    case EACCES:
    case EPERM: {
        // On a permission error the device's access is examined. A group the user can join gets a
        // usermod hint; otherwise the owner is named and a rule is suggested that hands the device
        // to a serial group.
        const auto access = examineDevice(failure.device);
        if (const auto group = joinableGroup(access)) {
            text += "fontpush: 要使用 " + failure.device + ", 须是用户组 '" + *group + "' 的成员, 例如: sudo usermod -aG " +
                    *group + " $USER (然后重新登录)\n";
        } else {
            text += "fontpush: 只有其所有者 '" + access->owner + "' 能打开 " + failure.device +
                    "; 可用 udev 规则把它交给发行版的串口用户组 (Debian 和 Ubuntu 是 dialout, Arch Linux 是 uucp), "
                    "例如在 /etc/udev/rules.d/50-serial-port.rules 中写一行 SUBSYSTEM==\"tty\", KERNEL==\"" +
                    access->kernelName +
                    "\", GROUP=\"dialout\", MODE=\"0660\", 然后 sudo usermod -aG dialout $USER (然后重新登录)\n";
        }
        break;
    }
    case EBUSY:
        text += "fontpush: " + failure.device + " 正被其他程序使用\n";
        break;
    case ENOENT:
        // Only a COMn line has a map entry to suggest; a device named directly gets only the hint
        // to list the ports.
        if (line.port.comNumber != 0) {
            const std::string port = line.name;
            text += "fontpush: " + port + " 对应的设备在 " + settingsFile + " 的 [Ports] 组中设定, 例如: fontpush --map " +
                    port + "=/dev/ttyUSB0\n";
        }
        text += "fontpush: fontpush --list-ports 列出本机的串口\n";
        break;
    default:
        break;
    }
    return text;
}

std::string fontFailureReason(const std::string& reason)
{
    // Only these exact texts are translated; any other reason passes through unchanged.
    if (reason == "is empty")
        return "文件为空";
    if (reason == "is a directory")
        return "是文件夹";
    if (reason == "is not a regular file")
        return "不是普通文件";
    return reason;
}

std::string resultLine(const PlannedLine& line, const CardOutcome& outcome)
{
    // The card number comes from the outcome, so cards that were not sent are named too.
    std::string text = lineLabel(line) + " 卡号 " + std::to_string(outcome.cardNumber) + ": ";
    switch (outcome.kind) {
    case CardOutcome::Kind::Succeeded:
        return text + "汉字库发送成功!";
    case CardOutcome::Kind::Failed:
    case CardOutcome::Kind::PortRefused:
        return text + "汉字库发送失败! " + outcome.reason;
    case CardOutcome::Kind::Stopped:
        return text + "已中断, 已发送 " + std::to_string(outcome.blocksSent) + " 块, 未发送结束命令";
    case CardOutcome::Kind::NotSent:
        return text + "已中断, 未发送";
    }
    return text;
}

int exitStatusOf(const std::vector<std::vector<CardOutcome>>& outcomes)
{
    // The worst status over all cards: a refused port (3) outranks a failed upload (1). Stopped
    // and NotSent cards add nothing, because UploadRun::exitStatus uses the stop's own status
    // instead.
    int status = 0;
    for (const auto& line : outcomes) {
        for (const CardOutcome& outcome : line) {
            if (outcome.kind == CardOutcome::Kind::Failed)
                status = std::max(status, 1);
            if (outcome.kind == CardOutcome::Kind::PortRefused)
                status = std::max(status, 3);
        }
    }
    return status;
}
