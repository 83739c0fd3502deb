#pragma once

#include <windows.h>

#include "file_kind.h"

namespace glyphfeed {

// The kind of what an open handle stands for, for the Windows code that opened it: a disk file, a
// folder (opened with backup semantics), a symbolic link (opened with FILE_FLAG_OPEN_REPARSE_POINT),
// a device of characters (a COM port, NUL) or a pipe. In file_kind_win.cpp.
FileKind fileKindOf(HANDLE handle);

}  // namespace glyphfeed
