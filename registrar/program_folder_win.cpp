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
        if (length < buffer.size())
            return folderOf(utf8Text(std::wstring(buffer.data(), length)));
        buffer.resize(buffer.size() * 2);
    }
}

std::string folderOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    if (separator == std::string::npos)
        return {};
    // The root of a drive keeps its backslash: C:\ rather than C:.
    return path.substr(0, separator == 2 && path[1] == ':' ? separator + 1 : separator);
}

std::string controlPath(const std::string& directory, const std::string& fileName)
{
    if (directory.empty())
        return {};
    const char last = directory.back();
    return last == '\\' || last == '/' ? directory + fileName : directory + '\\' + fileName;
}

}  // namespace glyphfeed
