#include "control_library.h"

#include <windows.h>

#include "windows_text.h"

#include <filesystem>

namespace registrar {

namespace {

// The system's own text for an error, as the loader would tell it, with its number.
std::string loaderErrorText(DWORD error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    const std::string number = "error " + std::to_string(error);
    return message.empty() ? number : utf8Text(message) + " (" + number + ")";
}

}  // namespace

bool ControlLibrary::isFullPath(const std::string& path)
{
    const std::wstring widePath = wideText(path);
    return !widePath.empty() && std::filesystem::path(widePath).is_absolute();
}

std::unique_ptr<ControlLibrary> ControlLibrary::load(const std::string& path, std::string& error)
{
    if (!isFullPath(path))
        return nullptr;
    const std::wstring widePath = wideText(path);
    // The control by its full path; what it imports from its own folder or System32 only, never from
    // the working directory or PATH.
    const HMODULE handle =
        ::LoadLibraryExW(widePath.c_str(), nullptr, LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (handle == nullptr) {
        error = loaderErrorText(::GetLastError());
        return nullptr;
    }
    return std::unique_ptr<ControlLibrary>(new ControlLibrary(handle));
}

ControlLibrary::~ControlLibrary() { ::FreeLibrary(static_cast<HMODULE>(handle_)); }

void* ControlLibrary::entry(const char* name) const
{
    return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace registrar
