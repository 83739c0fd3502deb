#pragma once

#include <sys/types.h>

// What stands at a path, as far as the tools care: only a regular file is read as a font or
// replaced by a new one.
enum class FileKind { Regular, Directory, CharacterDevice, BlockDevice, Fifo, Socket, SymbolicLink, Other };

FileKind fileKindOf(mode_t mode);

// The kind's name in the words the user reads, as in "它是字符设备".
const char* fileKindName(FileKind kind);
