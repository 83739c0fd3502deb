/*
 * Windows read of a regular file, in the same steps as on POSIX. It opens without locking other
 * readers or writers out and refuses anything but a disk file that is no folder. It reads up to
 * the limit, then compares size and last write time before and after.
 */
#include "read_regular_file.h"

#include <algorithm>

#include <windows.h>

#include "system_error.h"
#include "utf16_text.h"

namespace {

// Closes the handle on every return; INVALID_HANDLE_VALUE, which a failed CreateFileW returns, is
// left alone.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            ::CloseHandle(handle_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Only character devices and pipes get a kind of their own; a disk file never gets here, and
// anything else is Other.
FileKind kindOf(DWORD fileType)
{
    switch (fileType) {
    case FILE_TYPE_CHAR:
        return FileKind::Device;
    case FILE_TYPE_PIPE:
        return FileKind::Fifo;
    default:
        return FileKind::Other;
    }
}

bool sameContentStamp(const BY_HANDLE_FILE_INFORMATION& before, const BY_HANDLE_FILE_INFORMATION& after)
{
    return before.nFileSizeHigh == after.nFileSizeHigh && before.nFileSizeLow == after.nFileSizeLow &&
           before.ftLastWriteTime.dwHighDateTime == after.ftLastWriteTime.dwHighDateTime &&
           before.ftLastWriteTime.dwLowDateTime == after.ftLastWriteTime.dwLowDateTime;
}

// GetLastError must be read right after the failing call, before anything else can change it.
FileReadFailure systemFailure()
{
    return {FileReadFailure::What::System, FileKind::Other, static_cast<int>(::GetLastError())};
}

} // namespace

Result<std::vector<std::uint8_t>, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit,
                                                                   const std::function<void()>& afterReading)
{
    // Backup semantics let a folder open too, so that it can be told apart; others may go on
    // writing the file, as on Linux.
    const FileHandle file(::CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return systemFailure();
    const DWORD fileType = ::GetFileType(file.get());
    // A folder opened with backup semantics also reads as a disk, which the attribute check below
    // catches.
    if (fileType != FILE_TYPE_DISK)
        return FileReadFailure{FileReadFailure::What::NotRegular, kindOf(fileType), 0};
    BY_HANDLE_FILE_INFORMATION before{};
    if (!::GetFileInformationByHandle(file.get(), &before))
        return systemFailure();
    if (before.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileReadFailure{FileReadFailure::What::NotRegular, FileKind::Directory, 0};
    std::vector<std::uint8_t> bytes(limit, 0);
    std::size_t filled = 0;
    while (filled < limit) {
        DWORD got = 0;
        // ReadFile takes a DWORD count, so each call asks for at most 1 MiB; a 523,264-byte limit
        // takes a single call.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(limit - filled, 1 << 20));
        if (!::ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr))
            return systemFailure();
        // A successful read of 0 bytes is end of file, so a longer file yields only its first
        // limit bytes.
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    if (afterReading)
        afterReading();
    BY_HANDLE_FILE_INFORMATION after{};
    if (!::GetFileInformationByHandle(file.get(), &after))
        return systemFailure();
    // Either a new size, in its high or low word, or a new write time marks the file as changed.
    if (!sameContentStamp(before, after))
        return FileReadFailure{FileReadFailure::What::Changed, FileKind::Other, 0};
    return bytes;
}
