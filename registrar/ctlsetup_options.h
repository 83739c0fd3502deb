#pragma once

#include <optional>

namespace glyphfeed {

// ctlsetup's command line, answered before any window opens: the exit status for --help (-h) and
// --version, nothing when registration runs. Qt's options reach Qt, where they place the failure
// message; every other argument, an unknown option too, is ignored, as an installer may pass some
// of its own.
std::optional<int> answerCtlsetupOptions(int argc, char** argv);

}  // namespace glyphfeed
