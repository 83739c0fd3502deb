/*
 * Runs registerControlAt over every shared control case. It checks the outcome, both failure
 * texts, how often the entry ran, and when the library is loaded and released. The unparameterised
 * tests cover the full-path rule, how controlPath joins its parts, and that executableDirectory
 * ignores the working directory.
 */
#include <filesystem>
#include <gtest/gtest.h>

#include "control_cases.h"
#include "control_registration.h"
#include "scratch_directory.h"
#include "table_rows.h"

namespace glyphfeed {

class RegisterControlAt : public testing::TestWithParam<ControlCase> {};

TEST_P(RegisterControlAt, CallsTheEntryOnceAndKeepsTheLibraryWhileItIsReported)
{
    const ControlCase& controlCase = GetParam();
    const ScratchDirectory directory("ctlsetup-test");
    const std::filesystem::path control = placeControl(controlCase, directory.path());

    Registration registration = registerControlAt(control.string());

    EXPECT_EQ(registration.outcome, controlCase.outcome) << registration.loaderText;
    // failureReport is asked only on failure; a success must match the empty expectedReport.
    EXPECT_EQ(registration.failed() ? failureReport(registration) : "", expectedReport(controlCase, control));
    EXPECT_EQ(registration.failed() ? failureDetail(registration) : "", expectedDetail(controlCase, control));
    EXPECT_EQ(entryCalls(control), controlCase.entryCalls);
    // Whatever loaded is still loaded here, so a failing control is unloaded only after the message.
    const bool loads = controlCase.placed == ControlCase::Placed::Library;
    // Every row that places a library keeps a handle, even "EntryFailed" and
    // "LibraryWithoutEntry".
    EXPECT_EQ(registration.library != nullptr, loads);
    EXPECT_EQ(isLoaded(control), loads);

    // Only the rows for which staysLoaded is false may be unloaded here, and the entry must not
    // run again.
    unloadIfEntryFailed(registration);
    EXPECT_EQ(isLoaded(control), controlCase.staysLoaded());
    EXPECT_EQ(entryCalls(control), controlCase.entryCalls);

    // Releasing the handle must unload whatever library is still loaded.
    registration.library.reset();
    EXPECT_FALSE(isLoaded(control));
}

INSTANTIATE_TEST_SUITE_P(Controls, RegisterControlAt, testing::ValuesIn(controlCases()), RowName());

TEST(RegisterControlAt, RefusesAnythingButAFullPath)
{
    // A bare or relative name would let the loader search its paths or the working directory.
    for (const char* path : {"", "TaviqCommQ8.ocx", "./TaviqCommQ8.ocx", "lib/TaviqCommQ8.ocx"}) {
        SCOPED_TRACE(path);
        const Registration registration = registerControlAt(path);
        EXPECT_EQ(registration.outcome, RegistrationOutcome::NotAFullPath);
        EXPECT_EQ(registration.library, nullptr);
        // The report echoes the path as given, so the empty path yields "控件 : 不是完整路径".
        EXPECT_EQ(failureReport(registration), "ctlsetup: 无法注册控件 " + std::string(path) + ": 不是完整路径");
    }
}

TEST(ControlPath, JoinsTheDirectoryAndTheFileNameAndNeedsAKnownDirectory)
{
    EXPECT_EQ(controlPath("/opt/screens", "TaviqCommQ8.ocx"), "/opt/screens/TaviqCommQ8.ocx");
    EXPECT_EQ(controlPath("/", "TaviqCommQ8.ocx"), "/TaviqCommQ8.ocx");
    // An empty directory yields an empty path rather than "/TaviqCommQ8.ocx".
    EXPECT_EQ(controlPath("", "TaviqCommQ8.ocx"), "");
}

TEST(ExecutableDirectory, IsTheDirectoryOfTheRunningProgramWhateverTheWorkingDirectory)
{
    // Moving the working directory for this scope proves the result is not taken from it.
    const WorkingDirectoryScope elsewhere(std::filesystem::temp_directory_path());
    const std::string directory = executableDirectory().value();

    // Both sides are made canonical so links and spelling differences cannot cause a mismatch.
    EXPECT_EQ(std::filesystem::canonical(directory), std::filesystem::canonical(REGISTRAR_CORE_TEST_DIR));
}

}  // namespace glyphfeed
