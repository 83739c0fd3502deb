#pragma once

#include <QSettings>
#include <string>
#include <system_error>

// What went wrong with the user's settings file, as values; settings_messages.h makes the words
// the user reads from it.
struct SettingsFailure {
    enum class Step {
        Read,        // the file was read, as every change begins
        MakeFolder,  // its folder was made, to write the file in
        Write,       // the file was written
    };
    // What is at the file's place when it is there but is no regular file; it is then never opened.
    enum class FileType { RegularOrMissing, Directory, Fifo, Device, Other };

    std::string file;                               // the settings file
    Step step = Step::Read;
    QSettings::Status status = QSettings::NoError;  // what QSettings said
    // The system's reason, found by taking the step again; empty when taking it again went well.
    std::error_code systemError;
    FileType fileType = FileType::RegularOrMissing;
};
