#pragma once

#include <cstdint>
#include <span>
#include <string>

// Whether the new content must be on disk before it replaces the old: yes for a file that must
// survive a power cut, no for one that only others watching it now read.
enum class Durability { Flushed, Unflushed };

// Writes `data` to a temporary file beside `path` and only then renames it over `path`, so `path`
// holds either its old content or all of the new, never a part. On failure the temporary file is
// removed and `error` says what went wrong.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error,
                 Durability durability = Durability::Flushed);

