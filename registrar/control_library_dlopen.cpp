#include "control_library.h"

#include <dlfcn.h>

namespace glyphfeed {

bool ControlLibrary::isFullPath(const std::string& path) { return path.starts_with('/'); }

std::unique_ptr<ControlLibrary> ControlLibrary::load(const std::string& path, std::string& error)
{
    if (!isFullPath(path))
        return nullptr;
    // Everything resolved at once, as a control whose imports are missing must not load half-way.
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* reason = dlerror();
        error = reason ? reason : path;
        return nullptr;
    }
    return std::unique_ptr<ControlLibrary>(new ControlLibrary(handle));
}

ControlLibrary::~ControlLibrary() { dlclose(handle_); }

void* ControlLibrary::entry(const char* name) const
{
    dlerror();
    return dlsym(handle_, name);
}

}  // namespace glyphfeed
