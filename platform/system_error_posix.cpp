/*
 * Maps errno values to the shared ErrorMeaning. For a code it does not map, it builds text from
 * strerror and the code's symbolic name.
 */
#include "system_error_os.h"

#include <cerrno>
#include <cstring>

namespace glyphfeed {

std::optional<ErrorMeaning> errorMeaningOf(int code)
{
    // Several codes share one meaning where the user need not tell them apart: ENODEV and ENXIO,
    // EOPNOTSUPP and ENOSYS, EMFILE and ENFILE. EWOULDBLOCK has no case of its own because on
    // Linux it equals EAGAIN, and a second case with the same value would not compile.
    switch (code) {
    case ENOENT:
        return ErrorMeaning::NoSuchFile;
    case EACCES:
        return ErrorMeaning::PermissionDenied;
    case EPERM:
        return ErrorMeaning::NotPermitted;
    case EBUSY:
        return ErrorMeaning::Busy;
    case EAGAIN:
        return ErrorMeaning::TryAgain;
    case ENODEV:
    case ENXIO:
        return ErrorMeaning::NoSuchDevice;
    case EIO:
        return ErrorMeaning::InputOutput;
    case EISDIR:
        return ErrorMeaning::IsAFolder;
    case ENOTDIR:
        return ErrorMeaning::NotAFolder;
    case ENOTEMPTY:
        return ErrorMeaning::FolderNotEmpty;
    case EEXIST:
        return ErrorMeaning::AlreadyExists;
    case ENOSPC:
        return ErrorMeaning::NoSpace;
    case EDQUOT:
        return ErrorMeaning::QuotaExceeded;
    case EROFS:
        return ErrorMeaning::ReadOnlyFileSystem;
    case EFBIG:
        return ErrorMeaning::FileTooLarge;
    case EMLINK:
        return ErrorMeaning::TooManyLinks;
    case ELOOP:
        return ErrorMeaning::SymbolicLinkLoop;
    case ENAMETOOLONG:
        return ErrorMeaning::NameTooLong;
    case EINTR:
        return ErrorMeaning::Interrupted;
    case ETIMEDOUT:
        return ErrorMeaning::TimedOut;
    case ENOTTY:
        return ErrorMeaning::NotATerminal;
    case EINVAL:
        return ErrorMeaning::InvalidArgument;
    case EOPNOTSUPP:
    case ENOSYS:
        return ErrorMeaning::NotSupported;
    case EPIPE:
        return ErrorMeaning::BrokenPipe;
    case EXDEV:
        return ErrorMeaning::CrossDevice;
    case ENOMEM:
        return ErrorMeaning::OutOfMemory;
    case EMFILE:
    case ENFILE:
        return ErrorMeaning::TooManyOpenFiles;
    // Every unlisted code returns nothing, including anything behind the loader meanings, which
    // dlopen reports only as a sentence. systemErrorText then turns to unknownSystemErrorText.
    default:
        return std::nullopt;
    }
}

std::string unknownSystemErrorText(int code)
{
    // strerrorname_np is a GNU extension that returns null for a code it has no name for. In that
    // case the decimal number stands in the parentheses instead.
    const char* name = strerrorname_np(code);
    // strerror's text comes from the C library and may follow the locale, unlike the fixed phrases
    // of the mapped codes.
    return std::string(std::strerror(code)) + " (" + (name ? name : std::to_string(code)) + ")";
}

}  // namespace glyphfeed
