#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "device_error.h"
#include "serial_devices.h"
#include "upload_messages.h"
#include "upload_plan.h"

namespace glyphfeed {

// fontpush's own words, the same in the window (beneath its messages and on standard error) and on
// the command line: its prefix, its options and its advice. The engine's words are upload_messages.h's.

// One line for standard error: "fontpush: ", the text and a line end.
std::string errorLine(const std::string& text);

// What a line of the port map must be, as --map, the group [Ports] and the settings dialog require.
std::string portAssignmentForm();

// Why a line of the port map is refused: "COM3=ttyUSB0 无效: 应为 COMn=设备, ...", or that its device
// is no text the settings file holds exactly. Empty for a line that may stand.
std::string portAssignmentRefusal(const LinkPort& assignment);

// "保存的设置中的波特率 19200 无效, 请用 --rate 指定", "保存的设置中的卡号太长, 无法读出, 请用 --number 指定",
// "保存的设置 [Ports] 中的 COM3=ttyUSB0 无效: 应为 COMn=设备, ...",
// "COM1 和 /dev/ttyS0 是同一个串口 /dev/ttyS0".
std::string planFailureReason(const PlanFailure& failure);

// The option that sends a library shorter than the card's all the same.
inline constexpr char kAllowShortOption[] = "--allow-short";

// A library shorter than the card takes: the window's question before it is sent with zeros for the
// rest, and the command line's refusal without kAllowShortOption.
std::string shortLibraryQuestion(const std::string& path, std::size_t bytesInFile);
std::string shortLibraryRefusal(const std::string& path, std::size_t bytesInFile);

// Why the port of `line` cannot be opened, and what to do about it (join the device's group, close
// the other program, free a port a killed program left exclusive, map the COM number in the group
// [Ports] of `settingsFile`, list the ports): the lines the window shows beneath "初始化串口失败!".
// An empty `settingsFile`: COMn is the system's own name.
std::vector<std::string> openFailureReasons(const PlannedLine& line, const LinkOpenFailure& failure,
                                            const std::string& settingsFile);

// The same as lines for standard error.
std::string openFailureLines(const PlannedLine& line, const LinkOpenFailure& failure, const std::string& settingsFile);

// The advice after a refused permission: the group to join when its members may open the device,
// otherwise that only the owner may and how a udev rule and the distribution's serial group let the
// user in. Without `access` (the device could not be examined) the usual serial group is named.
std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access);

// What --list-ports says of a device: "可以打开", "不存在", "正被占用", that it was left exclusive,
// "不是串口, 是普通文件" and the like, or "打不开: " and the system's reason with what it means.
std::string probeText(const DeviceProbe& probe, const std::string& device);

}  // namespace glyphfeed
