#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "control_registration.h"
#include "table_rows.h"

namespace glyphfeed {

// What lies beside ctlsetup under the control's name, and what registering it must give. The rows
// serve the Linux tests and the Windows tests under Wine alike; what the system's loader does is in
// control_cases_posix.cpp and control_cases_win.cpp.
struct ControlCase {
    enum class Placed { Library, TextFile, Nothing };

    const char* name;
    Placed placed;
    const char* library;   // the file name of the fixture library copied in as the control, when one is placed
    RegistrationOutcome outcome;
    int entryCalls;

    bool expectsMessage() const { return outcome != RegistrationOutcome::Registered; }
    bool staysLoaded() const
    {
        return outcome == RegistrationOutcome::Registered ||
               outcome == RegistrationOutcome::NoEntry;
    }
};

const std::vector<ControlCase>& controlCases();

// Places the control of `controlCase` into `directory` and returns the path it has (or would have).
std::filesystem::path placeControl(const ControlCase& controlCase, const std::filesystem::path& directory);

// Why the case's control does not register; empty when it does. Both systems' loaders come to the
// same words.
std::string expectedReason(const ControlCase& controlCase);

// The line ctlsetup writes on standard error for the case's control; empty when the control registers.
std::string expectedReport(const ControlCase& controlCase, const std::filesystem::path& controlPath);

// What the failure message shows beneath its fixed text: the path, the reason and which file to put
// into which folder, on lines of their own.
std::string expectedDetail(const ControlCase& controlCase, const std::filesystem::path& controlPath);

// How often the fixture entry of the control at `controlPath` has been called.
int entryCalls(const std::filesystem::path& controlPath);

// Whether this process has the library at `path` loaded, without loading it.
bool isLoaded(const std::filesystem::path& path);

// Where the fixture library of that file name was built.
std::filesystem::path fixtureLibrary(const char* fileName);

}  // namespace glyphfeed
