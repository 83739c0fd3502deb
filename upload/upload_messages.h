#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "device_error.h"
#include "font_library_image.h"
#include "font_link.h"
#include "serial_devices.h"
#include "upload_plan.h"
#include "upload_sequence.h"

namespace glyphfeed {

// The words fontpush's user reads about an upload, the same in the window (beneath its messages and
// on standard error) and on the command line: every failure of the plan, the library, the port and
// the card, written once.

// What the window's message boxes say, and the command line's result lines with them.
inline constexpr char kPortFailedText[] = "初始化串口失败!";
inline constexpr char kLibraryMissingText[] = "找不到汉字库文件!";
inline constexpr char kUploadFailedText[] = "汉字库发送失败!";
inline constexpr char kUploadSucceededText[] = "汉字库发送成功!";

// What a line of the port map must be, as --map, the group [Ports] and the settings dialog require.
std::string portAssignmentForm();

// "COM3=ttyUSB0 无效: 应为 COMn=设备, ...": a line of the port map whose device is no device path.
std::string portAssignmentRefusal(const LinkPort& assignment);

// One line for standard error: "fontpush: ", the text and a line end.
std::string errorLine(const std::string& text);

// "保存的设置中的波特率 19200 无效, 请用 --rate 指定", "保存的设置中的卡号太长, 无法读出, 请用 --number 指定",
// "保存的设置 [Ports] 中的 COM3=ttyUSB0 无效: 应为 COMn=设备, ...",
// "COM1 和 /dev/ttyS0 是同一个串口 /dev/ttyS0".
std::string planFailureReason(const PlanFailure& failure);

// "hz16.lib: 文件为空", with the system's own words for its error code: what the window shows
// beneath "找不到汉字库文件!".
std::string libraryProblem(const LibraryFailure& failure);

// "找不到汉字库文件! hz16.lib: 文件为空", the same on one line.
std::string libraryFailureReason(const LibraryFailure& failure);

// The option that sends a library shorter than the card's all the same.
inline constexpr char kAllowShortOption[] = "--allow-short";

// A library shorter than the card takes: the window's question before it is sent with zeros for the
// rest, and the command line's refusal without kAllowShortOption.
std::string shortLibraryQuestion(const std::string& path, std::size_t bytesInFile);
std::string shortLibraryRefusal(const std::string& path, std::size_t bytesInFile);

// "无法打开 /dev/ttyUSB0: Permission denied", "/dev/null 不是串口, 是字符设备, 但不是终端", or the
// parameter the card does not take.
std::string openFailureReason(const LinkOpenFailure& failure);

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

// "第 18 块 (共 511 块)" or "结束命令", how its exchange went, and what to check on `card`.
std::string stepFailureReason(const StepFailure& failure, const LinkSettings& card);

// What --list-ports says of a device: "可以打开", "不存在", "正被占用", that it was left exclusive,
// "不是串口, 是普通文件" and the like, or "打不开: " and the system's reason with what it means.
std::string probeText(const DeviceProbe& probe, const std::string& device);

}  // namespace glyphfeed
