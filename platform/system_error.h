#pragma once

#include <string>

namespace glyphfeed {

// What an error means to the user, whichever system reports it: errno and Windows' codes that mean
// the same come to the same words. The last ones are the loader's failures, which Windows reports by
// code and dlopen only in a sentence of its own.
enum class ErrorMeaning {
    NoSuchFile,
    PermissionDenied,
    NotPermitted,
    Busy,
    TryAgain,
    NoSuchDevice,
    InputOutput,
    IsAFolder,
    NotAFolder,
    FolderNotEmpty,
    AlreadyExists,
    NoSpace,
    QuotaExceeded,
    ReadOnlyFileSystem,
    FileTooLarge,
    TooManyLinks,
    SymbolicLinkLoop,
    NameTooLong,
    InvalidName,
    Interrupted,
    TimedOut,
    NotATerminal,
    InvalidArgument,
    NotSupported,
    BrokenPipe,
    CrossDevice,
    OutOfMemory,
    TooManyOpenFiles,
    NotALibrary,
    OtherWordSize,
    OtherProcessor,
    MissingLibrary,
    MissingSymbol,
    LibraryStartFailed,
};

// The words of `meaning`, followed by `name` where the system names what it concerns (the library
// that is missing, the symbol).
std::string errorMeaningText(ErrorMeaning meaning, const std::string& name = {});

// The words the user reads for one of the system's error codes, errno on Linux or GetLastError() on
// Windows: in Chinese whatever the locale for every error the programs can meet; for any other the
// system's own text followed by the code's name on Linux ("Protocol error (EPROTO)"), its number on
// Windows ("... (error 1234)").
std::string systemErrorText(int code);

}  // namespace glyphfeed
