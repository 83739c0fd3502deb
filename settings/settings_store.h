#pragma once

#include <QString>
#include <memory>
#include <string>

#include "result.h"
#include "settings_failure.h"
#include "user_settings.h"

class QSettings;

namespace glyphfeed {

// Reads and writes values in one of the current user's settings files (see openUserSettingsFile); every
// number is decimal text. The only thing that opens the file; lives for one read or one write.
class SettingsStore {
public:
    SettingsStore();
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens the user's settings file `settingsFile` (kUserSettingsFile for the link settings). A file
    // that cannot be read fails, and the store then stays closed; a damaged one opens. One that is no
    // regular file (a FIFO) fails at once, without being opened.
    Status<SettingsFailure> open(const QString& settingsFile);
    // The decimal number at the start of the value's text; `defaultValue` when the value is missing or
    // is no text. Text that does not fit the 20-byte buffer with its terminator cannot be read: it is
    // kUnreadableStoredValue, invalid for every setting, never the default.
    int read(const QString& name, int defaultValue) const;
    // The value's text as it stands, a hand-edited text with a comma whole again; "" when missing.
    std::string readText(const QString& name) const;
    // Stores the number as unsigned decimal text.
    void write(const QString& name, unsigned number);
    // Stores the text as it is; empty text removes the value.
    void writeText(const QString& name, const QString& text);
    // Writes what was changed to disk and releases the file; fails when the changes could not be
    // stored (a folder that cannot be written, a full disk). Harmless when not open or closed twice.
    Status<SettingsFailure> close();

private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace glyphfeed
