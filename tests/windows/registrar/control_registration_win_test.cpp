// Registering the control on Windows: the loader by full path, the program's own folder, and the
// fixture DLLs that stand in for the control.
#include "control_registration.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

using namespace registrar;

namespace {

// The folder of this test program, where the fixture DLLs are built.
std::filesystem::path testFolder()
{
    wchar_t path[4096];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, 4096);
    return std::filesystem::path(std::wstring(path, length)).parent_path();
}

// A fresh folder under the temporary directory, removed with its contents.
class TempFolder {
public:
    TempFolder()
    {
        static int made = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("ctlsetup-test-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++made));
        std::filesystem::create_directory(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Whether this process has the library at `path` loaded, without loading it.
bool isLoaded(const std::filesystem::path& path)
{
    return ::GetModuleHandleW(path.wstring().c_str()) != nullptr;
}

int entryCalls(const std::filesystem::path& control)
{
    std::ifstream log(control.string() + ".calls");
    int calls = 0;
    for (std::string line; std::getline(log, line);)
        ++calls;
    return calls;
}

// What lies in the folder under the control's name, and what registering it must give.
struct ControlCase {
    enum class Placed { Library, TextFile, Nothing };

    const char* name;
    Placed placed;
    const char* library;
    RegistrationOutcome outcome;
    int entryCalls;
    const char* reason; // the end of the failure report; empty when the control registers

    bool staysLoaded() const
    {
        return outcome == RegistrationOutcome::Registered || outcome == RegistrationOutcome::NoEntry;
    }
};

void PrintTo(const ControlCase& row, std::ostream* out)
{
    *out << row.name;
}

const ControlCase kControlCases[] = {
    {"Registers", ControlCase::Placed::Library, FIXTURE_REGISTERS, RegistrationOutcome::Registered, 1, ""},
    // Zero or more is success; S_FALSE must not be taken for failure.
    {"RegistersWithPositiveStatus", ControlCase::Placed::Library, FIXTURE_REGISTERS_POSITIVE,
     RegistrationOutcome::Registered, 1, ""},
    {"EntryReturnsNegativeStatus", ControlCase::Placed::Library, FIXTURE_FAILS, RegistrationOutcome::EntryFailed, 1,
     "DllRegisterServer 返回了失败状态 -2147220991 (0x80040201)"},
    {"LibraryWithoutEntry", ControlCase::Placed::Library, FIXTURE_NO_ENTRY, RegistrationOutcome::NoEntry, 0,
     "控件没有 DllRegisterServer 入口"},
    {"FileIsNotALibrary", ControlCase::Placed::TextFile, nullptr, RegistrationOutcome::NotLoaded, 0,
     "(error 193)"}, // ERROR_BAD_EXE_FORMAT
    {"NoFile", ControlCase::Placed::Nothing, nullptr, RegistrationOutcome::NotLoaded, 0,
     "(error 126)"}, // ERROR_MOD_NOT_FOUND
};

std::filesystem::path placeControl(const ControlCase& row, const std::filesystem::path& folder)
{
    const std::filesystem::path control = folder / kControlFileName;
    if (row.placed == ControlCase::Placed::Library)
        std::filesystem::copy_file(testFolder() / row.library, control);
    if (row.placed == ControlCase::Placed::TextFile)
        std::ofstream(control) << "DllRegisterServer\nnot a library\n";
    return control;
}

bool endsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

class RegisterControlAt : public testing::TestWithParam<ControlCase> {};

TEST_P(RegisterControlAt, CallsTheEntryOnceAndKeepsTheLibraryWhileItIsReported)
{
    const ControlCase& row = GetParam();
    const TempFolder folder;
    const std::filesystem::path control = placeControl(row, folder.path());

    Registration registration = registerControlAt(control.string());

    EXPECT_EQ(registration.outcome, row.outcome) << registration.loaderText;
    if (registration.failed()) {
        const std::string report = failureReport(registration);
        EXPECT_EQ(report.rfind("ctlsetup: 无法注册控件 " + control.string() + ": ", 0), 0u) << report;
        EXPECT_TRUE(endsWith(report, row.reason)) << report;
    }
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

INSTANTIATE_TEST_SUITE_P(Controls, RegisterControlAt, testing::ValuesIn(kControlCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RegisterControlAt, NeverLoadsThroughTheSearchPath)
{
    // A control that would register lies in the working directory: a bare, relative or drive-relative
    // name must not reach it through the loader's search.
    const TempFolder folder;
    const std::filesystem::path control = placeControl(kControlCases[0], folder.path());
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    for (const char* path : {"", "TaviqCommQ8.ocx", ".\\TaviqCommQ8.ocx", "lib\\TaviqCommQ8.ocx", "\\TaviqCommQ8.ocx"}) {
        SCOPED_TRACE(path);
        const Registration registration = registerControlAt(path);
        EXPECT_EQ(registration.outcome, RegistrationOutcome::NotAFullPath);
        EXPECT_EQ(registration.library, nullptr);
        EXPECT_EQ(failureReport(registration), "ctlsetup: 无法注册控件 " + std::string(path) + ": 不是完整路径");
    }
    std::filesystem::current_path(previous);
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
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    const std::string directory = executableDirectory();
    std::filesystem::current_path(previous);

    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(directory) / "registrar_win_tests.exe")) << directory;
    EXPECT_FALSE(endsWith(directory, "\\"));
}

// The control beside the program, found by the folder the system reports for it.
TEST(ExecutableDirectory, LeadsToTheControlBesideTheProgram)
{
    const std::filesystem::path control = testFolder() / kControlFileName;
    std::filesystem::copy_file(testFolder() / FIXTURE_REGISTERS, control, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(control.string() + ".calls");
    {
        Registration registration = registerControlAt(controlPath(executableDirectory(), kControlFileName));
        EXPECT_EQ(registration.outcome, RegistrationOutcome::Registered) << registration.loaderText;
        EXPECT_EQ(entryCalls(control), 1);
    }
    std::filesystem::remove(control);
    std::filesystem::remove(control.string() + ".calls");
}

} // namespace
