#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glyphfeed {

// A dynamic library loaded by its full path; unloaded when this object goes.
class ControlLibrary {
public:
    // How much of a file's start tells whether it can be a library here: an ELF header is 64 bytes.
    static constexpr std::size_t kStartBytes = 64;

    // Whether `path` names the library by itself, so that the loader consults no search path for it.
    static bool isFullPath(const std::string& path);

    // Loads the library at `path`, which must be a full path, a regular file that begins with
    // `start`. Returns null and fills `reason` with why, in the words the user reads, when it does not
    // load.
    static std::unique_ptr<ControlLibrary> load(const std::string& path, const std::vector<std::uint8_t>& start,
                                                std::string& reason);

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
