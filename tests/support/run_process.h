#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace glyphfeed {

struct ProcessResult {
    bool finished = false;  // false: it did not end before the deadline and was killed
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `args`, collects its output and waits for its end, at most `timeout`.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& args,
                         std::chrono::milliseconds timeout = std::chrono::seconds(30));

}  // namespace glyphfeed
