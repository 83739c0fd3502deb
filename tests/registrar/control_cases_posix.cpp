/*
 * Answers two loader questions on POSIX: dlopen with RTLD_NOLOAD tells whether a library is
 * already loaded, and FIXTURE_FOLDER gives where the fixtures are.
 */
#include "control_cases.h"

#include <dlfcn.h>

namespace glyphfeed {

bool isLoaded(const std::filesystem::path& path)
{
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

std::filesystem::path fixtureLibrary(const char* fileName)
{
    return std::filesystem::path(FIXTURE_FOLDER) / fileName;
}

}  // namespace glyphfeed
