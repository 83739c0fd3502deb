#pragma once

#include <optional>

// ctlsetup's command line, answered before any window opens: the exit status when the command line
// was all there was to do (--help, --version, an unknown option), nothing when registration runs.
// Only arguments that start with "--" are options; the others are ignored as before.
std::optional<int> answerCtlsetupOptions(int argc, char** argv);
