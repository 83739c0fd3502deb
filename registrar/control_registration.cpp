#include "control_registration.h"

#include <cstdint>
#include <cstdio>

namespace glyphfeed {

Registration registerControlAt(const std::string& path)
{
    Registration result{path, RegistrationOutcome::NotAFullPath, {}, 0, nullptr};
    if (!ControlLibrary::isFullPath(path))
        return result;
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

std::string failureReason(const Registration& registration)
{
    switch (registration.outcome) {
    case RegistrationOutcome::Registered:
        break;
    case RegistrationOutcome::NotAFullPath:
        return "不是完整路径";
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

std::string failureReport(const Registration& registration)
{
    return "ctlsetup: 无法注册控件 " + registration.path + ": " + failureReason(registration);
}

std::string failureDetail(const Registration& registration)
{
    return "控件: " + registration.path + "\n" + failureReason(registration);
}

void unloadIfEntryFailed(Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::EntryFailed)
        registration.library.reset();
}

}  // namespace glyphfeed
