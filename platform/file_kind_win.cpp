/*
 * Tells the kind of what stands at a path on Windows. It opens a handle that asks for no access
 * and then asks for the handle's type. Disk files are then split by their attributes into reparse
 * points, folders and regular files. The handle is closed by FileHandle on every return.
 */
#include "file_kind_win.h"

#include "file_handle_win.h"
#include "utf16_text.h"

namespace glyphfeed {

namespace {

FileKind kindOfDiskFile(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information{};
    // A disk file whose information cannot be read counts as Regular rather than as a failure.
    if (!::GetFileInformationByHandle(handle, &information))
        return FileKind::Regular;
    // The reparse-point bit is tested before the folder bit. A folder link opened with
    // FILE_FLAG_OPEN_REPARSE_POINT therefore counts as SymbolicLink, and so does any other reparse
    // point.
    if (information.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return FileKind::SymbolicLink;
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Directory;
    return FileKind::Regular;
}

}  // namespace

FileKind fileKindOf(HANDLE handle)
{
    // Character devices such as NUL come back as FILE_TYPE_CHAR and pipes as FILE_TYPE_PIPE.
    // FILE_TYPE_UNKNOWN and anything else become Other.
    switch (::GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return kindOfDiskFile(handle);
    case FILE_TYPE_CHAR:
        return FileKind::CharacterDevice;
    case FILE_TYPE_PIPE:
        return FileKind::Fifo;
    default:
        return FileKind::Other;
    }
}

Result<FileKind, int> fileKindAt(const std::string& path, Links links)
{
    // No access asked: the attributes alone. Backup semantics let a folder open, and others may go on
    // using the file meanwhile.
    const DWORD flags = FILE_FLAG_BACKUP_SEMANTICS | (links == Links::NotFollowed ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
    const FileHandle file(::CreateFileW(wideText(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, flags, nullptr));
    // GetLastError is read before any other call, so the code returned is the open's own.
    if (file.get() == INVALID_HANDLE_VALUE)
        return static_cast<int>(::GetLastError());
    return fileKindOf(file.get());
}

}  // namespace glyphfeed
