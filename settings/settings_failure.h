#pragma once

#include <optional>
#include <string>
#include <system_error>

#include "file_kind.h"

namespace glyphfeed {

// What went wrong with the user's settings file, as values; settings_messages.h makes the words
// the user reads from it.
struct SettingsFailure {
    enum class Step {
        Read,        // the file was read, as every change begins
        MakeFolder,  // its folder was made, to write the file in
        Write,       // the file was written
    };
    // What the settings reader said, as QSettings::Status says it.
    enum class Status { NoError, AccessError, FormatError };
    std::string file;                      // the settings file
    Step step = Step::Read;
    Status status = Status::NoError;
    // The system's reason, found by taking the step again; empty when taking it again went well.
    std::error_code systemError;
    // What is at the file's place when it is there but is no regular file; it is then never opened.
    std::optional<FileKind> kind = std::nullopt;
};

}  // namespace glyphfeed
