#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>

#include "fontpush_options.h"
#include "stop_request.h"
#include "stored_settings.h"
#include "upload_sequence.h"

// Where a command-line upload writes, what it reads and how it paces; the program passes its own,
// tests theirs.
struct UploadEnvironment {
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    bool terminal = false;         // out is a terminal: one line per port, redrawn in place
    std::function<int()> columns;  // its width now
    std::chrono::milliseconds period = kUploadBlockPeriod;
    StoredSettings settings;
};

// --upload: checks the settings and reads the font library before any port opens, uploads every
// card of every line, prints one result line per card, and returns the exit status.
int runUpload(const FontpushCommand& command, StopRequest& stop, const UploadEnvironment& environment);

// --list-ports; exit status 0.
int runListPorts(const StoredSettings& settings, std::FILE* out);

// What needs no window: --upload, --list-ports and --map, with the process's signals and output and
// the user's stored settings. Nothing when the command opens the window.
std::optional<int> runWithoutWindow(const FontpushCommand& command, const StoredSettings& settings);
