#pragma once

#include "font_payloads.h"
#include "read_regular_file.h"
#include "result.h"

#include <cstdint>
#include <string>
#include <vector>

// Why a font library cannot be sent: the file is empty (which would wipe the card's font), it is
// not a regular file, or the system would not read it.
struct LibraryFailure {
    enum class What { Empty, NotRegular, System };
    std::string path;
    What what = What::System;
    FileKind kind = FileKind::Other;  // with NotRegular
    int error = 0;                    // with System: errno, or GetLastError() on Windows
};

// The part of a font library that a card takes, read once when an upload starts, so that nothing
// done to the file afterwards (a save, a rename over it) changes what the card receives.
class FontLibraryImage {
public:
    // The first 523,264 bytes of the file at `path`, a shorter file filled up with zeros; a
    // read-only file is fine.
    static Result<FontLibraryImage, LibraryFailure> read(const std::string& path);

    FontBlock block(int blockIndex) const;

private:
    explicit FontLibraryImage(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {}

    std::vector<std::uint8_t> bytes_;
};
