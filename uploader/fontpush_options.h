#pragma once

#include <optional>

// fontpush's command line, answered before any window opens: the exit status when the command line
// was all there was to do (--help, --version, an unknown option), nothing when the upload dialog runs.
std::optional<int> answerFontpushOptions(int argc, char** argv);
