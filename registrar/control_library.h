#pragma once

#include <memory>
#include <string>

namespace registrar {

// A dynamic library loaded by its full path; unloaded when this object goes.
class ControlLibrary {
public:
    // Loads the library at `path`, which must be absolute so that no library search path is consulted.
    // Returns null and fills `error` when it does not load.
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

}  // namespace registrar
