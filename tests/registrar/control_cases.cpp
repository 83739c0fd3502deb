/*
 * Supplies the control cases shared by the registrar tests and, for each row, the file put beside
 * the program plus the exact words the registrar must produce for it. controlCases builds the
 * table once; placeControl puts a row's file at directory/kControlFileName. expectedReason picks
 * the reason from the row's outcome, and expectedReport and expectedDetail wrap that reason into
 * the standard-error line and the message detail. Both are empty when the reason is empty.
 * entryCalls reads how often the fixture entry ran from a log kept beside the control.
 */
#include "control_cases.h"

#include <fstream>

#include "error_words.h"

namespace glyphfeed {

const std::vector<ControlCase>& controlCases()
{
    // Built once on first call and returned by reference, so rows outlive every test. Order
    // matters: callers take front() as the row that registers and back() as the row that places
    // nothing.
    static const std::vector<ControlCase> cases{
        {"Registers", ControlCase::Placed::Library, FIXTURE_REGISTERS, RegistrationOutcome::Registered, 1},
        // Zero or more is success; S_FALSE-like statuses must not be taken for failure.
        {"RegistersWithPositiveStatus", ControlCase::Placed::Library, FIXTURE_REGISTERS_POSITIVE,
         RegistrationOutcome::Registered, 1},
        {"EntryReturnsNegativeStatus", ControlCase::Placed::Library, FIXTURE_FAILS, RegistrationOutcome::EntryFailed,
         1},
        {"LibraryWithoutEntry", ControlCase::Placed::Library, FIXTURE_NO_ENTRY, RegistrationOutcome::NoEntry, 0},
        {"FileIsNotALibrary", ControlCase::Placed::TextFile, nullptr, RegistrationOutcome::NotLoaded, 0},
        {"NoFile", ControlCase::Placed::Nothing, nullptr, RegistrationOutcome::NotLoaded, 0},
    };
    return cases;
}

std::filesystem::path placeControl(const ControlCase& controlCase, const std::filesystem::path& directory)
{
    const std::filesystem::path control = directory / kControlFileName;
    switch (controlCase.placed) {
    case ControlCase::Placed::Library:
        // copy_file with default options fails if the target exists, so the directory must not
        // already hold the control.
        std::filesystem::copy_file(fixtureLibrary(controlCase.library), control);
        break;
    case ControlCase::Placed::TextFile:
        // The text even holds the entry's name, yet the row expects NotLoaded with the
        // not-a-library words.
        std::ofstream(control) << "DllRegisterServer\nnot a library\n";
        break;
    case ControlCase::Placed::Nothing:
        // The path is still returned, so callers can name it in the messages they expect.
        break;
    }
    return control;
}

std::string expectedReason(const ControlCase& controlCase)
{
    switch (controlCase.outcome) {
    case RegistrationOutcome::Registered:
        // Empty is the mark of success that expectedReport and expectedDetail test for.
        return {};
    case RegistrationOutcome::NoProgramFolder:
        // Falls out to the empty return below, the same as success.
        break;   // no row can make the folder unknown
    case RegistrationOutcome::NotAFullPath:
        return "不是完整路径";
    case RegistrationOutcome::NotLoaded:
        // Of the NotLoaded rows, "NoFile" gets kNoSuchFile and "FileIsNotALibrary" gets
        // kNotALibrary.
        return std::string("无法加载: ") +
               (controlCase.placed == ControlCase::Placed::Nothing ? error_words::kNoSuchFile : error_words::kNotALibrary);
    case RegistrationOutcome::NoEntry:
        return "控件没有 DllRegisterServer 入口";
    case RegistrationOutcome::EntryFailed:
        // The status that the failing fixture control returns.
        return "DllRegisterServer 返回了失败状态 -2147220991 (0x80040201)";
    }
    return {};
}

std::string expectedReport(const ControlCase& controlCase, const std::filesystem::path& controlPath)
{
    const std::string reason = expectedReason(controlCase);
    // For "LibraryWithoutEntry" at d/c this gives "ctlsetup: 无法注册控件 d/c: " followed by the
    // no-entry reason.
    return reason.empty() ? "" : "ctlsetup: 无法注册控件 " + controlPath.string() + ": " + reason;
}

std::string expectedDetail(const ControlCase& controlCase, const std::filesystem::path& controlPath)
{
    const std::string reason = expectedReason(controlCase);
    return reason.empty() ? ""
                          : "控件: " + controlPath.string() + "\n" + reason + "\n请确认文件夹 " +
                                controlPath.parent_path().string() +
                                " 中有显示屏软件所带的、适合本机的通讯控件 TaviqCommQ8.ocx，然后再运行 ctlsetup。";
}

int entryCalls(const std::filesystem::path& controlPath)
{
    // With no log file the stream fails, the loop never runs and the count is 0. Each line counts
    // as one call.
    std::ifstream log(controlPath.string() + ".calls");
    int calls = 0;
    for (std::string line; std::getline(log, line);)
        ++calls;
    return calls;
}

}  // namespace glyphfeed
