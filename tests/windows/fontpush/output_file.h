#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "scratch_directory.h"

namespace glyphfeed {

// A file in a test's folder that a command-line upload writes into as into a file the user
// redirected its output to: a C stream in text mode. bytes() gives what reached the file.
class OutputFile {
public:
    OutputFile(const ScratchDirectory& folder, const std::string& name);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* stream() const { return stream_; }
    std::string bytes() const;

private:
    std::string path_;
    std::FILE* stream_;
};

// The lines of text written on Windows, each ended by CR LF; a line that is not (or text after the
// last line end) fails the test that reads it.
std::vector<std::string> windowsLines(const std::string& text);

}  // namespace glyphfeed
