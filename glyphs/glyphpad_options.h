#pragma once

#include <optional>
#include <string>

namespace glyphs {

// What glyphpad's command line asks for, answered before any window opens.
struct GlyphpadCommandLine {
    // The exit status when the command line was all there was to do (--help, --version, an unknown
    // option, more than one file); none when the editor runs.
    std::optional<int> exitStatus;
    // The font library named on the command line, if any.
    std::optional<std::string> library;
};

GlyphpadCommandLine readGlyphpadCommandLine(int argc, char** argv);

}  // namespace glyphs
