#include "read_regular_file.h"

#include <windows.h>

#include "system_error.h"
#include "utf16_text.h"

namespace {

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

} // namespace

bool readRegularFile(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                     std::string& reason)
{
    // Backup semantics let a folder open too, so that it can be told apart; others may go on
    // writing the file, as on Linux.
    const FileHandle file(::CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        reason = systemErrorText(static_cast<int>(::GetLastError()));
        return false;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (::GetFileType(file.get()) != FILE_TYPE_DISK || !::GetFileInformationByHandle(file.get(), &information)) {
        reason = "is not a regular file";
        return false;
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        reason = "is a directory";
        return false;
    }
    bytes.assign(limit, 0);
    std::size_t filled = 0;
    while (filled < limit) {
        DWORD got = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(limit - filled, 1 << 20));
        if (!::ReadFile(file.get(), bytes.data() + filled, wanted, &got, nullptr)) {
            reason = systemErrorText(static_cast<int>(::GetLastError()));
            return false;
        }
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return true;
}
