#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "card_facts.h"

namespace glyphfeed {

// What COM1 to COM8 stand for on this system, and the lines of a map that sends them elsewhere.
// In com_ports.cpp, with each system's names in com_ports_posix.cpp and com_ports_win.cpp.

// The serial port of a link: COM1 to COM8 and the device it stands for, or a device named directly.
struct LinkPort {
    int comNumber = 1;  // 1..8; 0 when the device was named directly
    std::string device;
};

// The device that serial port COMn is on this system unless the user maps it elsewhere:
// /dev/ttyS{n-1} on Linux, \\.\COMn on Windows.
std::string defaultComDevice(int comNumber);

// Whether the text names a serial device directly, by a full path: "/dev/ttyUSB0" on Linux,
// "\\.\COM12" on Windows. A relative path would name a file in the working folder.
bool isDevicePath(std::string_view text);

// Each COM number's line of the port map as it stands, COM1 first; "" where it has none.
using PortMapLines = std::array<std::string, kComPortCount>;

// The device COM`comNumber` stands for: its line of the map, or defaultComDevice() without one.
std::string deviceOfCom(const PortMapLines& lines, int comNumber);

// Why a device cannot be a line of the port map: not a device path, or not text the settings file
// holds exactly (it is written as UTF-8). None for a device path, and for "" (which removes a line).
enum class PortLineProblem { NotADevicePath, NotUtf8 };
std::optional<PortLineProblem> portLineProblem(std::string_view device);

}  // namespace glyphfeed
