#pragma once

#include <sys/types.h>

#include "file_kind.h"

namespace glyphfeed {

// The kind that a mode from stat, lstat or fstat tells, for the POSIX code that has one already (as
// of a descriptor it opened). In file_kind_posix.cpp.
FileKind fileKindOf(mode_t mode);

}  // namespace glyphfeed
