#pragma once

#include <string>

#include "settings_failure.h"

namespace glyphfeed {

// The words of a settings failure, in Simplified Chinese, to follow the program's name: the step,
// the file and the reason, e.g. "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: 无法创建文件夹
// /home/li/.config/Taviq: Not a directory", "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是命名管道
// (FIFO), 不是普通文件". The system's reason stays in the system's words.
std::string settingsFailureText(const SettingsFailure& failure);

// A file that could not be read when the settings were loaded: the failure, and that the defaults
// stand in for every value.
std::string defaultsInsteadText(const SettingsFailure& failure);

// The zoom factor shown could not be remembered for the next window.
std::string zoomNotRememberedText(const SettingsFailure& failure);

}  // namespace glyphfeed
