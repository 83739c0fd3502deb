#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// What glyphpad's command line asks for, answered before any window opens.
struct GlyphpadCommandLine {
    // The exit status when the command line was all there was to do (--help, --version, a mistake);
    // none when the editor runs.
    std::optional<int> exitStatus;
    // The font library named on the command line, if any.
    std::optional<std::string> library;
    // Qt's own options, with their values, for the application.
    std::vector<std::string> qtOptions;
};

GlyphpadCommandLine readGlyphpadCommandLine(int argc, char** argv);

}  // namespace glyphfeed
