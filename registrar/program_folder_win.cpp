#include "control_registration.h"

#include <windows.h>

#include "utf16_text.h"

#include <vector>

namespace glyphfeed {

Result<std::string, int> executableDirectory()
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0)
            return static_cast<int>(::GetLastError());
        // A name that filled the buffer may have been cut short; try again with room to spare.
        if (length < buffer.size()) {
            std::wstring path(buffer.data(), length);
            const std::size_t backslash = path.rfind(L'\\');
            if (backslash == std::wstring::npos)
                return static_cast<int>(ERROR_BAD_PATHNAME);
            // The root of a drive keeps its backslash: C:\ rather than C:.
            path.resize(backslash == 2 && path[1] == L':' ? backslash + 1 : backslash);
            return utf8Text(path);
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

}  // namespace glyphfeed
