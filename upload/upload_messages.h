#pragma once

#include <optional>
#include <string>

#include "device_error.h"
#include "font_library_image.h"
#include "font_link.h"
#include "serial_devices.h"
#include "upload_plan.h"
#include "upload_sequence.h"

// The words fontpush's user reads about an upload, the same in the window's standard error and on
// the command line: every failure of the plan, the library, the port and the card, written once.

// What the window's message boxes say, and the command line's result lines with them.
inline constexpr char kPortFailedText[] = "初始化串口失败!";
inline constexpr char kLibraryMissingText[] = "找不到汉字库文件!";
inline constexpr char kUploadFailedText[] = "汉字库发送失败!";
inline constexpr char kUploadSucceededText[] = "汉字库发送成功!";

// One line for standard error: "fontpush: ", the text and a line end.
std::string errorLine(const std::string& text);

// "保存的设置中的波特率 19200 无效, 请用 --rate 指定", "COM1 和 /dev/ttyS0 是同一个串口 /dev/ttyS0".
std::string planFailureReason(const PlanFailure& failure);

// "找不到汉字库文件! hz16.lib: 文件为空", with the system's own words for its error code.
std::string libraryFailureReason(const LibraryFailure& failure);

// "无法打开 /dev/ttyUSB0: Permission denied", or the parameter the card does not take.
std::string openFailureReason(const LinkOpenFailure& failure);

// The lines for standard error when the port of `line` cannot be opened: the reason, and what to do
// about it (join the device's group, close the other program, map the COM number in the group
// [Ports] of `settingsFile`, list the ports). An empty `settingsFile`: COMn is the system's own name.
std::string openFailureLines(const PlannedLine& line, const LinkOpenFailure& failure, const std::string& settingsFile);

// The line after a refused permission: the group to join when its members may open the device,
// otherwise that only the owner may and how a udev rule and the distribution's serial group let the
// user in. Without `access` (the device could not be examined) the usual serial group is named.
std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access);

// "第 18 块 (共 511 块)" or "结束命令", how its exchange went, and what to check on `card`.
std::string stepFailureReason(const StepFailure& failure, const LinkSettings& card);

// What --list-ports says of a device: "可以打开", "不存在", "正被占用", "不是串口", or "打不开: " and
// the system's reason with what it means.
std::string probeText(const DeviceProbe& probe, const std::string& device);
