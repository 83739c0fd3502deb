#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "control_library.h"
#include "result.h"

namespace glyphfeed {

inline constexpr char kControlFileName[] = "TaviqCommQ8.ocx";
// Takes nothing and returns a 32-bit status, negative for failure.
inline constexpr char kRegisterEntry[] = "DllRegisterServer";
// ctlsetup's exit status when the control is not usable, for an installer that runs it; 0 when it is.
inline constexpr int kNotRegistered = 1;

enum class RegistrationOutcome {
    Registered,
    NoProgramFolder,  // the folder of ctlsetup itself could not be learnt (a path too long for the system)
    NotAFullPath,  // never handed to the loader, which would search its paths for it
    NotLoaded,     // missing, or not a loadable library
    NoEntry,       // loaded, but without the registration entry
    EntryFailed,   // the entry returned a negative status
};

struct Registration {
    std::string path;                         // the control's path as tried
    RegistrationOutcome outcome;
    std::string loaderText;                   // why the control did not load, in the words the user reads
    std::int32_t status = 0;                  // what the entry returned, when it was called
    std::unique_ptr<ControlLibrary> library;  // the loaded control; null when it did not load
    int error = 0;                            // the system's error code, with NoProgramFolder

    bool failed() const { return outcome != RegistrationOutcome::Registered; }
};

// The directory that holds the running executable, from the kernel's own record of it; the
// system's error code (errno, or GetLastError() on Windows) when that cannot be read.
Result<std::string, int> executableDirectory();

// `fileName` in `directory`; empty when the directory is unknown.
std::string controlPath(const std::string& directory, const std::string& fileName);

// The folder part of the full `path`: what controlPath() joined the file name to.
std::string folderOf(const std::string& path);

// Loads the control at the full `path` and calls its registration entry once. The library is left
// loaded in the result whatever the outcome, so that the caller can report a failure first.
Registration registerControlAt(const std::string& path);

// registerControlAt for `fileName` in `programFolder`, or why that folder is unknown.
Registration registerControlIn(const Result<std::string, int>& programFolder, const std::string& fileName);

// Why registering failed, in the words the user reads: why the control did not load, the missing
// entry, or the entry's status.
std::string failureReason(const Registration& registration);

// For an installer reading ctlsetup's standard error: one line with the path tried and why it failed.
std::string failureReport(const Registration& registration);

// What the failure message shows beneath its fixed text: the path tried, why it failed, and which file
// to put into which folder.
std::string failureDetail(const Registration& registration);

// After a failure has been reported: a control whose entry failed is unloaded. One that registered,
// or that loaded without the entry, stays loaded for as long as the registration is kept.
void unloadIfEntryFailed(Registration& registration);

}  // namespace glyphfeed
