#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace mkfontlib {

// Writes `data` to a temporary file beside `path`, flushes it to disk and only then renames it over
// `path`, so `path` holds either its old content or all of the new, never a part. On failure the
// temporary file is removed and `error` says what went wrong.
bool replaceFile(const std::string& path, std::span<const std::uint8_t> data, std::string& error);

}  // namespace mkfontlib
