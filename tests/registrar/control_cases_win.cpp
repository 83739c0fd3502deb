#include "control_cases.h"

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

}  // namespace glyphfeed
