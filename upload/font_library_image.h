#pragma once

#include "font_payloads.h"
#include "read_regular_file.h"
#include "result.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace glyphfeed {

// Why a font library cannot be sent: the file is empty (which would wipe the card's font), it is
// not a regular file, it changed while it was read (a program may still be writing it), or the
// system would not read it.
struct LibraryFailure {
    enum class What { Empty, NotRegular, Changing, System };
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
    // read-only file is fine. `afterReading` is for tests, see readRegularFile.
    static Result<FontLibraryImage, LibraryFailure> read(const std::string& path,
                                                         const std::function<void()>& afterReading = {});

    FontBlock block(int blockIndex) const;

    // How many bytes of the library the file held: all 523,264 of them, or fewer for a short file,
    // whose rest would reach the card as zeros and wipe the glyphs there.
    std::size_t bytesInFile() const { return bytesInFile_; }
    bool isShort() const { return bytesInFile_ < kLibrarySize; }

private:
    FontLibraryImage(std::vector<std::uint8_t> bytes, std::size_t bytesInFile)
        : bytes_(std::move(bytes)), bytesInFile_(bytesInFile)
    {
    }

    std::vector<std::uint8_t> bytes_;
    std::size_t bytesInFile_ = 0;
};

// How an upload reads its library: FontLibraryImage::read, or in tests a read that changes the file.
using LibraryReader = std::function<Result<FontLibraryImage, LibraryFailure>(const std::string& path)>;

// FontLibraryImage::read as a LibraryReader.
Result<FontLibraryImage, LibraryFailure> readFontLibrary(const std::string& path);

}  // namespace glyphfeed
