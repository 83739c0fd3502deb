#include "read_regular_file.h"

#include <algorithm>
#include <optional>

#include <windows.h>

#include "file_handle_win.h"
#include "file_kind_win.h"
#include "utf16_text.h"

namespace glyphfeed {

namespace {

// How much more room a file gets when it holds more than its size said (a file that grows while it
// is read).
constexpr std::size_t kGrowth = 64 * 1024;
// The most that one ReadFile asks for.
constexpr std::size_t kLargestRead = 1 << 20;

FileReadFailure systemFailure(FileReadFailure::What what)
{
    return {what, FileKind::Other, static_cast<int>(::GetLastError())};
}

std::uint64_t sizeOf(const BY_HANDLE_FILE_INFORMATION& information)
{
    return (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
}

bool sameContentStamp(const BY_HANDLE_FILE_INFORMATION& before, const BY_HANDLE_FILE_INFORMATION& after)
{
    return sizeOf(before) == sizeOf(after) &&
           before.ftLastWriteTime.dwHighDateTime == after.ftLastWriteTime.dwHighDateTime &&
           before.ftLastWriteTime.dwLowDateTime == after.ftLastWriteTime.dwLowDateTime;
}

// Reads up to `wanted` bytes; room is made for `size` of them first.
Result<std::vector<std::uint8_t>, FileReadFailure> readUpTo(HANDLE file, std::size_t wanted, std::uint64_t size)
{
    const std::size_t expected = static_cast<std::size_t>(std::min<std::uint64_t>(wanted, size));
    std::vector<std::uint8_t> bytes;
    bytes.reserve(std::min(wanted, expected + kGrowth));
    bytes.resize(expected);
    std::size_t filled = 0;
    while (filled < wanted) {
        if (filled == bytes.size())
            bytes.resize(std::min(wanted, filled + kGrowth));
        DWORD got = 0;
        const DWORD asked = static_cast<DWORD>(std::min(bytes.size() - filled, kLargestRead));
        if (!::ReadFile(file, bytes.data() + filled, asked, &got, nullptr))
            return systemFailure(FileReadFailure::What::CannotRead);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

} // namespace

Result<FileContent, FileReadFailure> readRegularFile(const std::string& path, std::size_t limit, LongerFile longer,
                                                     const std::function<void()>& afterReading)
{
    // Windows tells a device or a pipe only once it is open. Backup semantics let a folder open too,
    // so that it can be told apart; others may go on writing the file, as on Linux.
    const FileHandle file(::CreateFileW(wideText(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return systemFailure(FileReadFailure::What::CannotOpen);
    if (const FileKind kind = fileKindOf(file.get()); kind != FileKind::Regular)
        return FileReadFailure{FileReadFailure::What::NotRegular, kind, 0};
    BY_HANDLE_FILE_INFORMATION before{};
    if (!::GetFileInformationByHandle(file.get(), &before))
        return systemFailure(FileReadFailure::What::CannotRead);
    if (longer == LongerFile::Refused && sizeOf(before) > limit)
        return FileReadFailure{FileReadFailure::What::TooLarge};

    // A file refused when longer is read one byte beyond the limit, to learn whether there is more.
    auto bytes = readUpTo(file.get(), longer == LongerFile::Refused ? limit + 1 : limit, sizeOf(before));
    if (!bytes)
        return bytes.failure();
    if (afterReading)
        afterReading();
    BY_HANDLE_FILE_INFORMATION after{};
    if (!::GetFileInformationByHandle(file.get(), &after))
        return systemFailure(FileReadFailure::What::CannotRead);
    if (!sameContentStamp(before, after))
        return FileReadFailure{FileReadFailure::What::Changed};
    if (bytes->size() > limit)
        return FileReadFailure{FileReadFailure::What::TooLarge};
    const FileIdentity identity{before.dwVolumeSerialNumber,
                                (static_cast<std::uint64_t>(before.nFileIndexHigh) << 32) | before.nFileIndexLow};
    return FileContent{std::move(*bytes), identity};
}

}  // namespace glyphfeed
