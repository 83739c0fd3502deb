#pragma once

#include <string>

#include "settings_failure.h"

// The words of a settings failure, in Simplified Chinese, to follow the program's name: the step,
// the file and the reason, e.g. "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: 无法创建文件夹
// /home/li/.config/Taviq: Not a directory". The system's reason stays in the system's words.
std::string settingsFailureText(const SettingsFailure& failure);
