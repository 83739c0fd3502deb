#include "control_registration.h"

#include <cerrno>
#include <unistd.h>
#include <vector>

namespace glyphfeed {

Result<std::string, int> executableDirectory()
{
    std::vector<char> buffer(256);
    for (;;) {
        // The kernel refuses with ENAMETOOLONG a path longer than it writes out (4096 bytes).
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return errno;
        if (static_cast<std::size_t>(length) < buffer.size())
            return folderOf(std::string(buffer.data(), static_cast<std::size_t>(length)));
        // The link may have been cut short; try again with room to spare.
        buffer.resize(buffer.size() * 2);
    }
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return {};
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string controlPath(const std::string& directory, const std::string& fileName)
{
    if (directory.empty())
        return {};
    return directory.back() == '/' ? directory + fileName : directory + '/' + fileName;
}

}  // namespace glyphfeed
