#pragma once

#include "settings_failure.h"

// QSettings tells only that its file could not be read or written; these take the same step again
// to find the system's reason. For the settings library's own use.

// `settings` could not read its file.
SettingsFailure readFailure(const QSettings& settings);
// `settings` could not write its file: its folder could not be made, the file not be replaced, or
// the text not be written beside it (a full disk).
SettingsFailure writeFailure(const QSettings& settings);
