#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "file_kind.h"
#include "result.h"

namespace glyphfeed {

// Which file was read, whatever path led to it: its device and inode, or on Windows its volume's
// serial number and its file index.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What was read of a regular file, and which file it was.
struct FileContent {
    std::vector<std::uint8_t> bytes;
    FileIdentity identity;
};

// Why a file could not be read: it is not a regular file, it is longer than a caller that wants it
// whole takes, it changed while it was read (its size or modification time differ after the read,
// as while a program still writes it), or the system would not open or not read it, with its error
// code (errno, or GetLastError() on Windows).
struct FileReadFailure {
    enum class What { NotRegular, TooLarge, Changed, CannotOpen, CannotRead };
    What what = What::CannotOpen;
    FileKind kind = FileKind::Other;  // with NotRegular
    int error = 0;                    // with CannotOpen and CannotRead
};

// What becomes of a file longer than the limit: its first part is read, or it is refused.
enum class LongerFile { FirstPartRead, Refused };

// The regular file at `path` from its start, up to `limit` bytes, opened read-only. Anything that is
// not a regular file (a folder, a FIFO, a device, a socket) is refused without being waited on: on
// Linux it is told by its kind before it is opened (opening a device may act on it), and the open
// never waits (O_NONBLOCK, O_NOCTTY); what was opened is looked at again, should another file have
// taken the path meanwhile. A file that changed while it was read is refused. `afterReading` runs
// between the read and the second look at the file: tests change the file there, as a writer still
// at work would. In read_regular_file_posix.cpp and read_regular_file_win.cpp.
Result<FileContent, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit,
                                                     LongerFile longer = LongerFile::FirstPartRead,
                                                     const std::function<void()>& afterReading = {});

}  // namespace glyphfeed
