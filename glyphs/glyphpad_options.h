#pragma once

#include <optional>

namespace glyphs {

// glyphpad's command line, answered before any window opens: the exit status when the command line
// was all there was to do (--help, --version, an unknown option), nothing when the editor runs.
std::optional<int> answerGlyphpadOptions(int argc, char** argv);

}  // namespace glyphs
