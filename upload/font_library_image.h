#pragma once

#include "font_payloads.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The part of a font library that a card takes, read once when an upload starts, so that nothing
// done to the file afterwards (a save, a rename over it) changes what the card receives.
class FontLibraryImage {
public:
    // The first 523,264 bytes of the file at `path`, a shorter file filled up with zeros. None, with
    // the reason, for an empty file, a directory, a FIFO or another non-regular file, or one that
    // cannot be read; a read-only file is fine.
    static std::optional<FontLibraryImage> read(const std::string& path, std::string& reason);

    FontBlock block(int blockIndex) const;

private:
    explicit FontLibraryImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<std::uint8_t> bytes_;
};
