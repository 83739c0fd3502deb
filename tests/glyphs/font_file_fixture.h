#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace glyphs::testing {

using Bytes = std::vector<std::uint8_t>;

// Bytes that differ from slot to slot, so a write in the wrong place shows.
Bytes patternBytes(std::size_t size);
void writeFile(const std::filesystem::path& path, const Bytes& bytes);
Bytes readFile(const std::filesystem::path& path);
void putBytes(Bytes& bytes, std::size_t offset, const Bytes& part);

// Leaves `path` as something that cannot be opened for update. Root ignores permission bits, so for
// root the file becomes a directory of that name; anyone else gets a read-only file.
void makeUnopenableForUpdate(const std::filesystem::path& path);
// Points `path` at /dev/full: it opens, reads zeros, and every write fails when it is flushed.
void makeWritesFail(const std::filesystem::path& path);
bool opensForUpdate(const std::filesystem::path& path);

}  // namespace glyphs::testing
