#pragma once

#include <cstddef>
#include <string>

#include "font_library_image.h"
#include "font_link.h"
#include "upload_sequence.h"

namespace glyphfeed {

// The upload engine's words for what happened, the same in every face that shows them: the fixed
// texts of a result, and every failure of the library, the port and the card, written once.

// What the window's message boxes say, and the command line's result lines with them.
inline constexpr char kPortFailedText[] = "初始化串口失败!";
inline constexpr char kLibraryMissingText[] = "找不到汉字库文件!";
inline constexpr char kUploadFailedText[] = "汉字库发送失败!";
inline constexpr char kUploadSucceededText[] = "汉字库发送成功!";

// "hz16.lib: 文件为空", with the system's own words for its error code: what the window shows
// beneath "找不到汉字库文件!".
std::string libraryProblem(const LibraryFailure& failure);

// "找不到汉字库文件! hz16.lib: 文件为空", the same on one line.
std::string libraryFailureReason(const LibraryFailure& failure);

// "hz16.lib 只有 1000 字节, 汉字库应有 523264 字节": a library shorter than the card takes.
std::string shortLibraryText(const std::string& path, std::size_t bytesInFile);

// "无法打开 /dev/ttyUSB0: Permission denied", "/dev/null 不是串口, 是字符设备, 但不是终端", or the
// parameter the card does not take.
std::string openFailureReason(const LinkOpenFailure& failure);

// "不是串口, 是字符设备, 但不是终端": a device that is no serial port, and what it is instead.
std::string notASerialPortText(FileKind kind);

// "第 18 块 (共 511 块)" or "结束命令", how its exchange went, and what to check on the card that
// `parameters` reach.
std::string stepFailureReason(const StepFailure& failure, const LinkParameters& parameters);

}  // namespace glyphfeed
