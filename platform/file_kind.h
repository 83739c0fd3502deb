#pragma once

#include <string>

#include "result.h"

namespace glyphfeed {

// What stands at a path. Only a regular file is read or replaced as a file; the others are told
// apart so that the user reads what stands there instead.
enum class FileKind { Regular, Directory, CharacterDevice, BlockDevice, Fifo, Socket, SymbolicLink, Other };

// Whether a symbolic link at the path is followed to what it points to (stat), or told as a link
// itself (lstat).
enum class Links { Followed, NotFollowed };

// What stands at `path`, or the system's error code when that cannot be told, as when nothing is
// there (errno, or GetLastError() on Windows). On Linux it is looked at, never opened. Windows tells
// a device or a pipe only through a handle: the path is opened for its attributes alone, without
// reading or writing, as GetFileAttributesW would open it too. In file_kind_posix.cpp and
// file_kind_win.cpp.
Result<FileKind, int> fileKindAt(const std::string& path, Links links);

// The kind's name in the words the user reads, to follow "是": "是命名管道 (FIFO), 不是普通文件".
const char* fileKindName(FileKind kind);

}  // namespace glyphfeed
