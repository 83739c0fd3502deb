#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "font_library_image.h"
#include "fontpush_options.h"
#include "stop_request.h"
#include "stored_settings.h"
#include "upload_sequence.h"

namespace glyphfeed {

// Where a command-line upload writes, what it reads and how it paces; the program passes its own,
// tests theirs.
struct UploadEnvironment {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool terminal = false;         // out is a terminal: one line per port, redrawn in place
    std::function<int()> columns;  // its width now
    std::chrono::milliseconds period = kUploadBlockPeriod;
    int readTimeoutMs = kUploadReadTimeoutMs;     // tests let a silent card fail sooner
    LibraryReader readLibrary = readFontLibrary;  // tests change the file while it is read
    StoredSettings settings;
};

// What --upload sends, decided and read before any port opens.
struct PreparedUpload {
    UploadPlan plan;
    FontLibraryImage image;
};

// --upload's first half: the stored settings (a settings file that cannot be read is reported on
// standard error, and the defaults stand in), the plan and the font library, read with the
// environment's reader. The exit status when the plan (2) or the library (4: missing, unreadable,
// changing, or shorter than a card's without --allow-short) is refused, with the reason on the
// environment's standard error. Never waits, and takes no signals.
Result<PreparedUpload, int> prepareUpload(const FontpushCommand& command, const UploadEnvironment& environment);
// Its second half: uploads every card of every line until done or `stop` asks, prints one result
// line per card, and returns the exit status.
int runPreparedUpload(const PreparedUpload& prepared, StopRequest& stop, const UploadEnvironment& environment);
// Both halves.
int runUpload(const FontpushCommand& command, StopRequest& stop, const UploadEnvironment& environment);

// --list-ports; exit status 0.
int runListPorts(const StoredSettings& settings, std::FILE* out);

// What needs no window: --upload, --list-ports and --map, with the process's signals and output and
// the user's stored settings. Nothing when the command opens the window.
std::optional<int> runWithoutWindow(const FontpushCommand& command, const StoredSettings& settings);

}  // namespace glyphfeed
