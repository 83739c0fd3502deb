// The words for Windows' error codes: each row a real failure, whose words are those of Linux where
// the two mean the same.
#include "error_words.h"
#include "scratch_directory.h"
#include "system_error.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <fstream>
#include <string>

namespace glyphfeed {

namespace {

using namespace error_words;

// Each row makes the system fail and gives back GetLastError(); 0 when nothing failed.
struct FailureCase {
    // Printed for a failing row and used as the test's name.
    const char* name;
    // Makes the failure happen inside the row's scratch folder and returns the error code it left.
    DWORD (*fail)(const ScratchDirectory& scratch);
    // The text systemErrorText must give for that code.
    const char* words;
};

// Lets gtest show a row by its name instead of dumping its bytes.
void PrintTo(const FailureCase& row, std::ostream* out) { *out << row.name; }

std::wstring widePath(const ScratchDirectory& scratch, const char* name) { return (scratch.path() / name).wstring(); }

// Backup semantics let a folder open as well as a file; a successful open is closed at once and
// gives 0.
DWORD openError(const std::wstring& path, DWORD access, DWORD share, DWORD disposition)
{
    const HANDLE file = ::CreateFileW(path.c_str(), access, share, nullptr, disposition, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError();
    ::CloseHandle(file);
    return 0;
}

// Writes a short file into the scratch folder and returns its path as UTF-16 for the wide calls.
std::wstring madeFile(const ScratchDirectory& scratch, const char* name)
{
    std::ofstream(scratch.path() / name) << "text";
    return widePath(scratch, name);
}

// The first open takes the file with share mode 0, so the second fails even though it only reads;
// held is closed only after that error is kept.
DWORD fileHeldWithoutSharing(const ScratchDirectory& scratch)
{
    const std::wstring path = madeFile(scratch, "held");
    const HANDLE held = ::CreateFileW(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    const DWORD error = openError(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    ::CloseHandle(held);
    return error;
}

// The read end is closed before the write, so the write has no reader; if the pipe cannot be made
// the row returns 0 and the test reports that nothing failed.
DWORD pipeWithoutReader(const ScratchDirectory&)
{
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    if (!::CreatePipe(&reader, &writer, nullptr, 0))
        return 0;
    ::CloseHandle(reader);
    DWORD written = 0;
    const DWORD error = ::WriteFile(writer, "x", 1, &written, nullptr) ? 0 : ::GetLastError();
    ::CloseHandle(writer);
    return error;
}

DWORD libraryError(const std::wstring& path)
{
    // With LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR the path given is loaded as it stands, so a missing or
    // non-library file fails here rather than something found elsewhere.
    const HMODULE library = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR);
    if (library == nullptr)
        return ::GetLastError();
    ::FreeLibrary(library);
    return 0;
}

DWORD missingProcedure(const ScratchDirectory&)
{
    // The module is already loaded, so the only failure left is a procedure name it does not
    // export.
    return ::GetProcAddress(::GetModuleHandleW(L"kernel32.dll"), "NoSuchGlyphFeedProcedure") ? 0 : ::GetLastError();
}

// Each row pairs a way of failing with the words expected for it; several rows share words where
// different calls fail for the same reason.
const FailureCase kFailureCases[] = {
    {"MissingFile", [](const ScratchDirectory& s) { return openError(widePath(s, "missing"), GENERIC_READ, 0, OPEN_EXISTING); },
     kNoSuchFile},
    {"FileInAMissingFolder",
     [](const ScratchDirectory& s) { return openError(widePath(s, "none\\file"), GENERIC_READ, 0, OPEN_EXISTING); },
     kNoSuchFile},
    {"FileHeldWithoutSharing", fileHeldWithoutSharing, kBusy},
    {"CreatingAFileThatExists",
     [](const ScratchDirectory& s) { return openError(madeFile(s, "plain"), GENERIC_WRITE, 0, CREATE_NEW); },
     kAlreadyExists},
    {"CreatingAFolderThatExists",
     [](const ScratchDirectory& s) {
         // Creates the scratch folder itself, which already exists.
         return ::CreateDirectoryW(s.path().wstring().c_str(), nullptr) ? DWORD{0} : ::GetLastError();
     },
     kAlreadyExists},
    {"RemovingAFolderWithFiles",
     [](const ScratchDirectory& s) {
         // One file in the folder is enough to keep RemoveDirectoryW from removing it.
         madeFile(s, "plain");
         return ::RemoveDirectoryW(s.path().wstring().c_str()) ? DWORD{0} : ::GetLastError();
     },
     kFolderNotEmpty},
    {"NameWithAForbiddenCharacter",
     [](const ScratchDirectory& s) { return openError(widePath(s, "a<b"), GENERIC_READ, 0, OPEN_EXISTING); },
     kInvalidName},
    {"PipeWithoutReader", pipeWithoutReader, kBrokenPipe},
    {"TextFileAsALibrary", [](const ScratchDirectory& s) { return libraryError(madeFile(s, "text.dll")); },
     kNotALibrary},
    {"MissingLibrary", [](const ScratchDirectory& s) { return libraryError(widePath(s, "missing.dll")); },
     kMissingLibrary},
    {"MissingProcedure", missingProcedure, kMissingSymbol},
};

class SystemFailure : public testing::TestWithParam<FailureCase> {};

}  // namespace

TEST_P(SystemFailure, IsToldInTheWordsLinuxUses)
{
    const ScratchDirectory scratch("system-error-test");
    const DWORD error = GetParam().fail(scratch);

    // A row whose call unexpectedly succeeds stops here, so the words for code 0 are never
    // compared.
    ASSERT_NE(error, 0u) << "the system did not fail as the row expects";
    // GetLastError's DWORD is passed as the int that systemErrorText takes.
    EXPECT_EQ(systemErrorText(static_cast<int>(error)), GetParam().words) << "error " << error;
}

// Each instance is named after its row's name.
INSTANTIATE_TEST_SUITE_P(Failures, SystemFailure, testing::ValuesIn(kFailureCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace glyphfeed
