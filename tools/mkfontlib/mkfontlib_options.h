#pragma once

#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// A font as given on the command line: a file, or an installed family.
struct FontSource {
    std::string text;
    bool family = false;
};

// What mkfontlib's command line asks for.
struct MkfontlibCommandLine {
    // The exit status when the command line was all there was to do (--help, --version, a
    // mistake); none when the library is to be made.
    std::optional<int> exitStatus;
    std::vector<FontSource> fonts;  // in the order given: the first that has a glyph gives it
    std::string output;
};

MkfontlibCommandLine readMkfontlibCommandLine(int argc, char** argv);

}  // namespace glyphfeed
