#pragma once

#include <optional>
#include <string>

#include "settings_failure.h"

class QSettings;

namespace glyphfeed {

// QSettings tells only that its file could not be read or written; these take the same step again
// to find the system's reason. For the settings library's own use.

// The file at `path` is there but is no regular file: reading it is refused before it is opened. None
// for a regular file, a missing one, or one that cannot be examined (the read then tells why).
std::optional<SettingsFailure> notRegularFile(const std::string& path);
// `settings` could not read its file.
SettingsFailure readFailure(const QSettings& settings);
// `settings` could not write its file: its folder could not be made, the file not be replaced, or
// the text not be written beside it (a full disk).
SettingsFailure writeFailure(const QSettings& settings);

}  // namespace glyphfeed
