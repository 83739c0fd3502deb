#include "settings_messages.h"

#include <filesystem>

namespace {

// What is at the file's place instead of a regular file; the system's reason otherwise, when taking
// the step again found one.
std::string reasonOf(const SettingsFailure& failure)
{
    switch (failure.fileType) {
    case SettingsFailure::FileType::Fifo:
        return ": 是管道, 不是普通文件";
    case SettingsFailure::FileType::Device:
        return ": 是设备, 不是普通文件";
    case SettingsFailure::FileType::Other:
        return ": 不是普通文件";
    case SettingsFailure::FileType::Directory:
    case SettingsFailure::FileType::RegularOrMissing:
        break;
    }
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
