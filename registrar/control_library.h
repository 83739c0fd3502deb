#pragma once

#include <memory>
#include <string>

namespace glyphfeed {

// A dynamic library loaded by its full path; unloaded when this object goes.
class ControlLibrary {
public:
    // Whether `path` names the library by itself, so that the loader consults no search path for it.
    static bool isFullPath(const std::string& path);

    // Loads the library at `path`, which must be a full path. Returns null and fills `error` with the
    // loader's own text when it does not load.
    static std::unique_ptr<ControlLibrary> load(const std::string& path, std::string& error);

    ~ControlLibrary();
    ControlLibrary(const ControlLibrary&) = delete;
    ControlLibrary& operator=(const ControlLibrary&) = delete;

    // The exported entry `name`, or null when the library has none.
    void* entry(const char* name) const;

private:
    explicit ControlLibrary(void* handle) : handle_(handle) {}

    void* handle_;
};

}  // namespace glyphfeed
