// Registering the control on Windows: the loader by full path, the program's own folder, and the
// fixture DLLs that stand in for the control.
#include "control_cases.h"
#include "control_registration.h"
#include "scratch_directory.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace glyphfeed {

namespace {

// The folder of this test program, where the fixture DLLs are built.
std::filesystem::path testFolder()
{
    wchar_t path[4096];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, 4096);
    return std::filesystem::path(std::wstring(path, length)).parent_path();
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RegisterControlAt : public testing::TestWithParam<ControlCase> {};

TEST_P(RegisterControlAt, CallsTheEntryOnceAndKeepsTheLibraryWhileItIsReported)
{
    const ControlCase& row = GetParam();
    const ScratchDirectory folder("ctlsetup-test");
    const std::filesystem::path control = placeControl(row, folder.path());

    Registration registration = registerControlAt(control.string());

    EXPECT_EQ(registration.outcome, row.outcome) << registration.loaderText;
    EXPECT_EQ(registration.failed() ? failureReport(registration) : "", expectedReport(row, control));
    EXPECT_EQ(entryCalls(control), row.entryCalls);
    // Whatever loaded is still loaded here, so a failing control is unloaded only after the message.
    const bool loads = row.placed == ControlCase::Placed::Library;
    EXPECT_EQ(registration.library != nullptr, loads);
    EXPECT_EQ(isLoaded(control), loads);

    unloadIfEntryFailed(registration);
    EXPECT_EQ(isLoaded(control), row.staysLoaded());
    EXPECT_EQ(entryCalls(control), row.entryCalls);

    registration.library.reset();
    EXPECT_FALSE(isLoaded(control));
}

INSTANTIATE_TEST_SUITE_P(Controls, RegisterControlAt, testing::ValuesIn(controlCases()), RowName());

TEST(RegisterControlAt, NeverLoadsThroughTheSearchPath)
{
    // A control that would register lies in the working directory: a bare, relative or drive-relative
    // name must not reach it through the loader's search.
    const ScratchDirectory folder("ctlsetup-test");
    const std::filesystem::path control = placeControl(controlCases().front(), folder.path());
    const WorkingDirectoryScope inside(folder.path());
    for (const char* path : {"", "TaviqCommQ8.ocx", ".\\TaviqCommQ8.ocx", "lib\\TaviqCommQ8.ocx", "\\TaviqCommQ8.ocx"}) {
        SCOPED_TRACE(path);
        const Registration registration = registerControlAt(path);
        EXPECT_EQ(registration.outcome, RegistrationOutcome::NotAFullPath);
        EXPECT_EQ(registration.library, nullptr);
        EXPECT_EQ(failureReport(registration), "ctlsetup: 无法注册控件 " + std::string(path) + ": 不是完整路径");
    }
    EXPECT_EQ(entryCalls(control), 0);
}

TEST(ControlPath, JoinsTheFolderAndTheFileNameWithABackslash)
{
    EXPECT_EQ(controlPath("C:\\Screens", "TaviqCommQ8.ocx"), "C:\\Screens\\TaviqCommQ8.ocx");
    EXPECT_EQ(controlPath("C:\\", "TaviqCommQ8.ocx"), "C:\\TaviqCommQ8.ocx");
    EXPECT_EQ(controlPath("", "TaviqCommQ8.ocx"), "");
}

TEST(ExecutableDirectory, HoldsTheRunningProgramWhateverTheWorkingDirectory)
{
    const WorkingDirectoryScope elsewhere(std::filesystem::temp_directory_path());
    const std::string directory = executableDirectory().value();

    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "registrar_win_tests.exe")) << directory;
    EXPECT_FALSE(endsWith(directory, "\\"));
}

// The control beside the program, found by the folder the system reports for it.
TEST(ExecutableDirectory, LeadsToTheControlBesideTheProgram)
{
    std::filesystem::remove(testFolder() / kControlFileName);
    std::filesystem::remove((testFolder() / kControlFileName).string() + ".calls");
    const std::filesystem::path control = placeControl(controlCases().front(), testFolder());
    {
        Registration registration = registerControlAt(controlPath(executableDirectory().value(), kControlFileName));
        EXPECT_EQ(registration.outcome, RegistrationOutcome::Registered) << registration.loaderText;
        EXPECT_EQ(entryCalls(control), 1);
    }
    std::filesystem::remove(control);
    std::filesystem::remove(control.string() + ".calls");
}

} // namespace

}  // namespace glyphfeed
