#include "control_cases.h"

#include "system_error.h"

#include <windows.h>

namespace glyphfeed {

bool isLoaded(const std::filesystem::path& path)
{
    return ::GetModuleHandleW(path.wstring().c_str()) != nullptr;
}

// The fixture libraries are built beside the test program.
std::filesystem::path fixtureLibrary(const char* fileName)
{
    wchar_t path[4096];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, 4096);
    return std::filesystem::path(std::wstring(path, length)).parent_path() / fileName;
}

// The loader's error: no such module when nothing lies there, and not a valid program for a file
// that is no library.
std::string loaderFailure(const ControlCase& controlCase, const std::filesystem::path&)
{
    return systemErrorText(controlCase.placed == ControlCase::Placed::Nothing ? ERROR_MOD_NOT_FOUND
                                                                              : ERROR_BAD_EXE_FORMAT);
}

}  // namespace glyphfeed
