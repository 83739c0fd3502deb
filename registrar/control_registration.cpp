#include "control_registration.h"

#include <cstdint>
#include <cstdio>

#include "system_error.h"

namespace glyphfeed {

Registration registerControlAt(const std::string& path)
{
    Registration result{path, RegistrationOutcome::NotAFullPath, {}, 0, nullptr};
    if (!ControlLibrary::isFullPath(path))
        return result;
    // What cannot be looked at is left to the loader, whose words say why it does not load.
    if (const Result<FileKind, int> kind = fileKindAt(path, Links::Followed); kind && *kind != FileKind::Regular) {
        result.outcome = RegistrationOutcome::NotRegular;
        result.kind = *kind;
        return result;
    }
    result.outcome = RegistrationOutcome::NotLoaded;
    result.library = ControlLibrary::load(path, result.loaderText);
    if (!result.library)
        return result;

    using RegisterEntry = std::int32_t (*)();
    const auto registerServer = reinterpret_cast<RegisterEntry>(result.library->entry(kRegisterEntry));
    if (registerServer == nullptr) {
        result.outcome = RegistrationOutcome::NoEntry;
        return result;
    }
    result.status = registerServer();
    result.outcome = result.status < 0 ? RegistrationOutcome::EntryFailed : RegistrationOutcome::Registered;
    return result;
}

Registration registerControlIn(const Result<std::string, int>& programFolder, const std::string& fileName)
{
    if (!programFolder) {
        Registration unknown{"", RegistrationOutcome::NoProgramFolder, {}, 0, nullptr};
        unknown.error = programFolder.failure();
        return unknown;
    }
    return registerControlAt(controlPath(*programFolder, fileName));
}

std::string failureReason(const Registration& registration)
{
    switch (registration.outcome) {
    case RegistrationOutcome::Registered:
        break;
    case RegistrationOutcome::NoProgramFolder:
        return "无法得知 ctlsetup 所在的文件夹：" + systemErrorText(registration.error);
    case RegistrationOutcome::NotAFullPath:
        return "不是完整路径";
    case RegistrationOutcome::NotRegular:
        return std::string("是") + fileKindName(registration.kind) + "，不是控件文件";
    case RegistrationOutcome::NotLoaded:
        return "无法加载: " + registration.loaderText;
    case RegistrationOutcome::NoEntry:
        return std::string("控件没有 ") + kRegisterEntry + " 入口";
    case RegistrationOutcome::EntryFailed: {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(registration.status)));
        return kRegisterEntry + (" 返回了失败状态 " + std::to_string(registration.status) + " (" + hex + ")");
    }
    }
    return {};
}

// Without its folder there is no path to name.
std::string failureReport(const Registration& registration)
{
    const bool tried = registration.outcome != RegistrationOutcome::NoProgramFolder;
    return "ctlsetup: 无法注册控件" + (tried ? " " + registration.path : "") + ": " + failureReason(registration);
}

std::string failureDetail(const Registration& registration)
{
    const bool tried = registration.outcome != RegistrationOutcome::NoProgramFolder;
    return (tried ? "控件: " + registration.path + "\n" : "") + failureReason(registration);
}

void unloadIfEntryFailed(Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::EntryFailed)
        registration.library.reset();
}

}  // namespace glyphfeed
