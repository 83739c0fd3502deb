#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glyphfeed {

namespace glyph_fixtures {

using Bytes = std::vector<std::uint8_t>;

// Bytes that differ from slot to slot, so a write in the wrong place shows.
Bytes patternBytes(std::size_t size);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes readFile(const std::filesystem::path& path);
void putBytes(Bytes& bytes, std::size_t offset, const Bytes& part);

// Leaves `path` readable by everyone and writable by no one; see OrdinaryUserPermissions for root.
void makeReadOnly(const std::filesystem::path& path);
// Replaces the file at `path` with an empty folder of that name: it opens for reading, but reads fail.
void makeDirectory(const std::filesystem::path& path);
// Points `path` at /dev/full, a device that reads zeros and fails every write: refused by its kind.
void linkToDevFull(const std::filesystem::path& path);
bool opensForUpdate(const std::filesystem::path& path);
bool opensForReading(const std::filesystem::path& path);

// While it lives, the calling thread is held to permission bits even when it runs as root (it gives
// up the capabilities that override them), so a read-only file is read-only to the code under test.
class OrdinaryUserPermissions {
public:
    OrdinaryUserPermissions();
    ~OrdinaryUserPermissions();
    OrdinaryUserPermissions(const OrdinaryUserPermissions&) = delete;
    OrdinaryUserPermissions& operator=(const OrdinaryUserPermissions&) = delete;

private:
    std::uint32_t savedEffective_[2] = {};
    bool changed_ = false;
};

}  // namespace glyph_fixtures

}  // namespace glyphfeed
