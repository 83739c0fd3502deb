#include "settings_messages.h"

#include <filesystem>

namespace glyphfeed {

namespace {

// What is at the file's place instead of a regular file (a folder in the system's words, as a read
// of it says); the system's reason otherwise, when taking the step again found one.
std::string reasonOf(const SettingsFailure& failure)
{
    if (failure.kind && *failure.kind != FileKind::Directory)
        return std::string(": 是") + fileKindName(*failure.kind) + ", 不是普通文件";
    return failure.systemError ? ": " + failure.systemError.message() : std::string();
}

}  // namespace

std::string settingsFailureText(const SettingsFailure& failure)
{
    switch (failure.step) {
    case SettingsFailure::Step::Read:
        return "无法读取 " + failure.file + reasonOf(failure);
    case SettingsFailure::Step::MakeFolder:
        return "无法写入 " + failure.file + ": 无法创建文件夹 " +
               std::filesystem::path(failure.file).parent_path().string() + reasonOf(failure);
    case SettingsFailure::Step::Write:
        break;
    }
    return "无法写入 " + failure.file + reasonOf(failure);
}

std::string defaultsInsteadText(const SettingsFailure& failure)
{
    return settingsFailureText(failure) + "; 使用默认设置";
}

std::string zoomNotRememberedText(const SettingsFailure& failure)
{
    return "缩放倍数没有记住: " + settingsFailureText(failure);
}

}  // namespace glyphfeed
