#include "control_registration.h"

#include <windows.h>

#include <vector>

namespace registrar {

std::string executableDirectory()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return {};
        // A name that filled the buffer may have been cut short; try again with room to spare.
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            const std::size_t backslash = path.rfind(L'\\');
            if (backslash == std::wstring::npos)
                return {};
            // The root of a drive keeps its backslash: C:\ rather than C:.
            path.resize(backslash == 2 && path[1] == L':' ? backslash + 1 : backslash);
            const int size = static_cast<int>(path.size());
            const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, path.data(), size, nullptr, 0, nullptr, nullptr);
            std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
            ::WideCharToMultiByte(CP_UTF8, 0, path.data(), size, utf8.data(), bytes, nullptr, nullptr);
            return utf8;
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::string controlPath(const std::string& directory, const std::string& fileName)
{
    if (directory.empty())
        return {};
    const char last = directory.back();
    return last == '\\' || last == '/' ? directory + fileName : directory + '\\' + fileName;
}

}  // namespace registrar
