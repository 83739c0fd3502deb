/*
 * Maps Windows error codes to the shared ErrorMeaning, folding groups of related codes into one
 * meaning. For any other code, it asks FormatMessageW for the system's message, trims the trailing
 * line break, converts the message to UTF-8 and appends the number.
 */
#include "system_error_os.h"

#include "utf16_text.h"

#include <windows.h>

namespace glyphfeed {

std::optional<ErrorMeaning> errorMeaningOf(int code)
{
    // The code arrives as an int cast from a DWORD. Casting back gives the same DWORD, because
    // conversion to an unsigned type is taken modulo 2^32.
    switch (static_cast<DWORD>(code)) {
    // A missing drive or an unreachable network path reads the same as a missing file or folder.
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
        return ErrorMeaning::NoSuchFile;
    case ERROR_ACCESS_DENIED:
        return ErrorMeaning::PermissionDenied;
    case ERROR_PRIVILEGE_NOT_HELD:
        return ErrorMeaning::NotPermitted;
    // Sharing and lock violations, where another handle holds the file or a range of it, read as
    // busy.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_BUSY:
        return ErrorMeaning::Busy;
    case ERROR_DEV_NOT_EXIST:
    case ERROR_BAD_UNIT:
        return ErrorMeaning::NoSuchDevice;
    case ERROR_GEN_FAILURE:
    case ERROR_IO_DEVICE:
    case ERROR_CRC:
    case ERROR_READ_FAULT:
    case ERROR_WRITE_FAULT:
        return ErrorMeaning::InputOutput;
    // ERROR_DIRECTORY is taken as a name that should be a folder and is not, hence NotAFolder.
    case ERROR_DIRECTORY:
        return ErrorMeaning::NotAFolder;
    case ERROR_DIR_NOT_EMPTY:
        return ErrorMeaning::FolderNotEmpty;
    case ERROR_FILE_EXISTS:
    // ERROR_FILE_EXISTS and ERROR_ALREADY_EXISTS come from different calls but mean the same to
    // the user.
    case ERROR_ALREADY_EXISTS:
        return ErrorMeaning::AlreadyExists;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ErrorMeaning::NoSpace;
    case ERROR_WRITE_PROTECT:
        return ErrorMeaning::ReadOnlyFileSystem;
    case ERROR_FILE_TOO_LARGE:
        return ErrorMeaning::FileTooLarge;
    case ERROR_TOO_MANY_LINKS:
        return ErrorMeaning::TooManyLinks;
    case ERROR_CANT_RESOLVE_FILENAME:
        return ErrorMeaning::SymbolicLinkLoop;
    case ERROR_FILENAME_EXCED_RANGE:
        return ErrorMeaning::NameTooLong;
    case ERROR_INVALID_NAME:
        return ErrorMeaning::InvalidName;
    case ERROR_OPERATION_ABORTED:
        return ErrorMeaning::Interrupted;
    case ERROR_TIMEOUT:
    case ERROR_SEM_TIMEOUT:
    case WAIT_TIMEOUT:
        return ErrorMeaning::TimedOut;
    case ERROR_INVALID_PARAMETER:
        return ErrorMeaning::InvalidArgument;
    case ERROR_INVALID_FUNCTION:
    case ERROR_NOT_SUPPORTED:
        return ErrorMeaning::NotSupported;
    case ERROR_BROKEN_PIPE:
    case ERROR_NO_DATA:
        return ErrorMeaning::BrokenPipe;
    case ERROR_NOT_SAME_DEVICE:
        return ErrorMeaning::CrossDevice;
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return ErrorMeaning::OutOfMemory;
    case ERROR_TOO_MANY_OPEN_FILES:
        return ErrorMeaning::TooManyOpenFiles;
    // Only some loader meanings have a Windows code here. OtherWordSize has none, so it is never
    // returned from this function.
    case ERROR_BAD_EXE_FORMAT:
        return ErrorMeaning::NotALibrary;
    case ERROR_EXE_MACHINE_TYPE_MISMATCH:
        return ErrorMeaning::OtherProcessor;
    case ERROR_MOD_NOT_FOUND:
        return ErrorMeaning::MissingLibrary;
    case ERROR_PROC_NOT_FOUND:
        return ErrorMeaning::MissingSymbol;
    case ERROR_DLL_INIT_FAILED:
        return ErrorMeaning::LibraryStartFailed;
    // Any code not listed returns nothing, and systemErrorText then asks unknownSystemErrorText
    // for the system's own message.
    default:
        return std::nullopt;
    }
}

std::string unknownSystemErrorText(int code)
{
    const DWORD error = static_cast<DWORD>(code);
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER, the system allocates the text and stores its address
    // through the pointer, hence the cast of &text. The call returns the length in wchar_t without
    // the terminator, or 0 on failure. Language 0 lets the system choose the message's language.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // On failure text stays null and length is 0, so the message is empty and the number is used
    // alone. Passing a null pointer to LocalFree does nothing.
    std::wstring message(text ? text : L"", length);
    ::LocalFree(text);
    // The system ends its messages with a line break, sometimes after a space.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    // For example, code 1234 with a message gives "<message> (error 1234)", while a code with no
    // message gives just "error 1234".
    const std::string number = "error " + std::to_string(error);
    // The wide message is converted to UTF-8 so that it joins the rest of the program's text.
    return message.empty() ? number : utf8Text(message) + " (" + number + ")";
}

}  // namespace glyphfeed
