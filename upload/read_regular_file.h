#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "result.h"

// What a path that is not a regular file turned out to be.
enum class FileKind { Directory, Fifo, Device, Other };

// Why a file could not be read: it is not a regular file, it changed while it was read (its size or
// modification time differ after the read, as while a program still writes it), or the system
// refused, with its error code (errno, or GetLastError() on Windows).
struct FileReadFailure {
    enum class What { NotRegular, Changed, System };
    What what = What::System;
    FileKind kind = FileKind::Other;  // with NotRegular
    int error = 0;                    // with System
};

// Up to `limit` bytes from the start of the regular file at `path`, opened read-only. Anything that
// is not a regular file (a directory, a FIFO, a device) is refused without waiting on it, and so is
// a file that changed while it was read. `afterReading` runs between the read and the second look
// at the file: tests change the file there, as a writer still at work would.
Result<std::vector<std::uint8_t>, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit,
                                                                   const std::function<void()>& afterReading = {});
