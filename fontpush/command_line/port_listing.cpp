/*
 * Builds the --list-ports text as one string: a table of the COM numbers with the device each
 * stands for and its probe result, then the other serial devices present, then a hint on how to
 * map or name a port. The caller passes in the device lookup and the probe as functions and the
 * present devices as a list.
 */
#include "port_listing.h"

#include <algorithm>

#include "system_words.h"
#include "fontpush_messages.h"
#include "upload_progress.h"

namespace glyphfeed {

namespace {

constexpr int kFirstCom = 1;
constexpr int kLastCom = 8;

// Pads by display width rather than by bytes, so wide characters line up; text that is already
// wider gets no padding.
std::string padded(const std::string& text, int width)
{
    return text + std::string(static_cast<std::size_t>(std::max(width - displayWidth(text), 0)), ' ');
}

}  // namespace

std::string portListing(const std::function<std::string(int comNumber)>& deviceForCom,
                        const std::function<DeviceProbe(const std::string& device)>& probe,
                        const std::vector<PresentDevice>& present)
{
    std::vector<std::string> comDevices;
    // The device column is at least 12 wide and grows to the widest mapped device, with two spaces
    // after it.
    int width = 12;
    for (int com = kFirstCom; com <= kLastCom; ++com) {
        comDevices.push_back(deviceForCom(com));
        width = std::max(width, displayWidth(comDevices.back()));
    }
    std::vector<std::string> comKeys;
    std::string text = padded("串口", 6) + padded("设备", width + 2) + "状态\n";
    for (int com = kFirstCom; com <= kLastCom; ++com) {
        const std::string& device = comDevices[static_cast<std::size_t>(com - kFirstCom)];
        // The mapped devices are kept in canonical form so that a present device already mapped to
        // a COM number is not listed again.
        comKeys.push_back(canonicalDevice(device));
        text += padded("COM" + std::to_string(com), 6) + padded(device, width + 2) + probeText(probe(device), device) +
                "\n";
    }

    std::string others;
    for (const PresentDevice& device : present) {
        // A device with a target is shown as a link to that target, without a probe, even when a
        // COM number maps it.
        if (!device.target.empty()) {
            others += "      " + device.path + " -> " + device.target + "\n";
            continue;
        }
        if (std::find(comKeys.begin(), comKeys.end(), canonicalDevice(device.path)) != comKeys.end())
            continue;
        others += "      " + padded(device.path, width + 2) + probeText(probe(device.path), device.path) + "\n";
    }
    text += "\n本机其他串口设备:";
    // When no other device is found, the heading is followed by a single word on the same line
    // instead of a list.
    text += others.empty() ? " 没有\n" : "\n" + others;
    const std::string example = exampleComDevice();
    text += noPortMapReason() ? "\n其他串口用 --port 给出, 如 fontpush --upload --port " + example + ".\n"
                              : "\n用 fontpush --map COMn=设备 把 COMn 映射到设备 (如 fontpush --map COM1=" + example + ").\n";
    return text;
}

}  // namespace glyphfeed
