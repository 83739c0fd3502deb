#include "control_library.h"

#include <windows.h>

#include "system_error.h"
#include "utf16_text.h"

#include <filesystem>

namespace glyphfeed {

bool ControlLibrary::isFullPath(const std::string& path)
{
    const std::wstring widePath = wideText(path);
    return !widePath.empty() && std::filesystem::path(widePath).is_absolute();
}

// The loader tells a file that is no library for this program by its own codes (ERROR_BAD_EXE_FORMAT),
// so the file's start is not looked at here.
std::unique_ptr<ControlLibrary> ControlLibrary::load(const std::string& path, const std::vector<std::uint8_t>&,
                                                     std::string& reason)
{
    if (!isFullPath(path))
        return nullptr;
    const std::wstring widePath = wideText(path);
    // The control by its full path; what it imports from its own folder or System32 only, never from
    // the working directory or PATH.
    const HMODULE handle =
        ::LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (handle == nullptr) {
        reason = systemErrorText(static_cast<int>(::GetLastError()));
        return nullptr;
    }
    return std::unique_ptr<ControlLibrary>(new ControlLibrary(handle));
}

ControlLibrary::~ControlLibrary() { ::FreeLibrary(static_cast<HMODULE>(handle_)); }

void* ControlLibrary::entry(const char* name) const
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace glyphfeed
