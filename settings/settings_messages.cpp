#include "settings_messages.h"

#include <filesystem>

namespace {

// The system's reason, when taking the step again found one.
std::string reasonOf(const SettingsFailure& failure)
{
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
