#include "port_listing.h"

#include "port_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "upload_progress.h"

namespace {

constexpr int kFirstCom = 1;
constexpr int kLastCom = 8;

std::string padded(const std::string& text, int width)
{
    return text + std::string(static_cast<std::size_t>(std::max(width - displayWidth(text), 0)), ' ');
}

}  // namespace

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
    if (probe.error == ENOTTY)
        return "不是串口";
    std::string text = "打不开: " + std::string(std::strerror(probe.error));
    if (probe.error == EACCES || probe.error == EPERM) {
        const auto group = joinableGroup(examineDevice(device));
        text += group ? " (须是用户组 '" + *group + "' 的成员)" : std::string(" (只有其所有者能打开)");
    }
    if (probe.error == EIO)
        text += " (没有串口硬件)";
    return text;
}

std::string portListing(const std::function<std::string(int comNumber)>& deviceForCom,
                        const std::function<DeviceProbe(const std::string& device)>& probe,
                        const std::vector<PresentDevice>& present)
{
    std::vector<std::string> comDevices;
    int width = 12;
    for (int com = kFirstCom; com <= kLastCom; ++com) {
        comDevices.push_back(deviceForCom(com));
        width = std::max(width, displayWidth(comDevices.back()));
    }
    std::vector<std::string> comKeys;
    std::string text = padded("串口", 6) + padded("设备", width + 2) + "状态\n";
    for (int com = kFirstCom; com <= kLastCom; ++com) {
        const std::string& device = comDevices[com - kFirstCom];
        comKeys.push_back(canonicalDevice(device));
        text += padded("COM" + std::to_string(com), 6) + padded(device, width + 2) + probeText(probe(device), device) +
                "\n";
    }

    std::string others;
    for (const PresentDevice& device : present) {
        if (!device.target.empty()) {
            others += "      " + device.path + " -> " + device.target + "\n";
            continue;
        }
        if (std::find(comKeys.begin(), comKeys.end(), canonicalDevice(device.path)) != comKeys.end())
            continue;
        others += "      " + padded(device.path, width + 2) + probeText(probe(device.path), device.path) + "\n";
    }
    text += "\n本机其他串口设备:";
    text += others.empty() ? " 没有\n" : "\n" + others;
    text += "\n用 fontpush --map COMn=设备 把 COMn 映射到设备 (如 fontpush --map COM1=/dev/ttyUSB0).\n";
    return text;
}
