/*
 * Registers the communication control. registerControlAt checks the path, reads the file's start,
 * loads the library and calls its registration entry once, recording in a Registration how far it
 * got. The failure texts for standard error and the dialog are built from that record.
 * unloadIfEntryFailed is meant to run after a failure has been shown, so that a control whose
 * entry failed stays loaded until then.
 */
#include "control_registration.h"

#include <cstdint>
#include <cstdio>

#include "read_regular_file.h"
#include "system_error.h"

namespace glyphfeed {

namespace {

// A failed read becomes the user's reason: a file that is not regular, or one that changed while
// being read, gets its own wording; the other cases give the system's text for the error code.
std::string unreadableReason(const FileReadFailure& failure)
{
    switch (failure.what) {
    case FileReadFailure::What::NotRegular:
        return std::string("是") + fileKindName(failure.kind) + "，不是库文件";
    case FileReadFailure::What::Changed:
        return "读取时文件在变化，可能还在复制；请等它复制完再运行 ctlsetup";
    case FileReadFailure::What::CannotOpen:
    case FileReadFailure::What::CannotRead:
    case FileReadFailure::What::TooLarge:
        break;
    }
    return systemErrorText(failure.error);
}

}  // namespace

Registration registerControlAt(const std::string& path)
{
    // Starts as NotAFullPath so that the first return needs no change; the outcome moves on as
    // each step passes.
    Registration result{path, RegistrationOutcome::NotAFullPath, {}, 0, nullptr};
    if (!ControlLibrary::isFullPath(path))
        return result;
    result.outcome = RegistrationOutcome::NotLoaded;
    // Looked at before the loader gets it: a folder, a FIFO or a device is never handed to the loader,
    // which could wait on it, and a file that cannot be read is told by the system's reason.
    const auto start = readRegularFile(path, ControlLibrary::kStartBytes);
    if (!start) {
        result.loaderText = unreadableReason(start.failure());
        return result;
    }
    // When load returns null it has already filled loaderText, and the outcome stays NotLoaded.
    result.library = ControlLibrary::load(path, start->bytes, result.loaderText);
    if (!result.library)
        return result;

    using RegisterEntry = std::int32_t (*)();
    const auto registerServer = reinterpret_cast<RegisterEntry>(result.library->entry(kRegisterEntry));
    if (registerServer == nullptr) {
        result.outcome = RegistrationOutcome::NoEntry;
        return result;
    }
    result.status = registerServer();
    // Only a negative status counts as failure: 0 and 1 both give Registered, and -5 gives
    // EntryFailed.
    result.outcome = result.status < 0 ? RegistrationOutcome::EntryFailed : RegistrationOutcome::Registered;
    return result;
}

Registration registerControlIn(const Result<std::string, int>& programFolder, const std::string& fileName)
{
    if (!programFolder) {
        Registration unknown{"", RegistrationOutcome::NoProgramFolder, {}, 0, nullptr};
        // Without the folder there is no path to try, so only the system's error code is kept.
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
    case RegistrationOutcome::NotLoaded:
        return "无法加载: " + registration.loaderText;
    case RegistrationOutcome::NoEntry:
        return std::string("控件没有 ") + kRegisterEntry + " 入口";
    case RegistrationOutcome::EntryFailed: {
        char hex[16];
        // The status is shown both signed and as its 32-bit pattern: -1 gives "-1 (0xFFFFFFFF)",
        // whose hex part is 10 characters and fits the 16-byte buffer.
        std::snprintf(hex, sizeof hex, "0x%08X", static_cast<unsigned>(static_cast<std::uint32_t>(registration.status)));
        return kRegisterEntry + (" 返回了失败状态 " + std::to_string(registration.status) + " (" + hex + ")");
    }
    }
    // Reached only for Registered, which has no reason.
    return {};
}

// Without its folder there is no path to name.
std::string failureReport(const Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::NoProgramFolder)
        return "ctlsetup: 无法注册控件: " + failureReason(registration);
    return "ctlsetup: 无法注册控件 " + registration.path + ": " + failureReason(registration);
}

std::string failureDetail(const Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::NoProgramFolder)
        return failureReason(registration);
    const std::string tried = "控件: " + registration.path + "\n" + failureReason(registration);
    // A path that was never full gets no hint about which folder to fill.
    if (registration.outcome == RegistrationOutcome::NotAFullPath)
        return tried;
    return tried + "\n请确认文件夹 " + folderOf(registration.path) + " 中有显示屏软件所带的、适合本机的通讯控件 " +
           kControlFileName + "，然后再运行 ctlsetup。";
}

void unloadIfEntryFailed(Registration& registration)
{
    if (registration.outcome == RegistrationOutcome::EntryFailed)
        registration.library.reset();
}

}  // namespace glyphfeed
