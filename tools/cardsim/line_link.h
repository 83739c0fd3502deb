#pragma once

#include <optional>
#include <string>
#include <sys/types.h>

#include "line_failure.h"

namespace glyphfeed {

// The symbolic link that names the card's line. It goes only where nothing is yet, or over a link to
// a pseudo-terminal that an earlier run left behind; it removes only itself, never what may have
// replaced it meanwhile.
class LineLink {
public:
    LineLink() = default;
    ~LineLink() { remove(); }
    LineLink(const LineLink&) = delete;
    LineLink& operator=(const LineLink&) = delete;

    // Why no link may go at path; none when it may.
    static std::optional<LineFailure> refusal(const std::string& path);

    // Makes path a link to device.
    Status<LineFailure> place(const std::string& path, const std::string& device);
    // Removes the link if it is still the one placed.
    void remove();

private:
    std::string path_;
    std::string target_;
    // A file system may give a freed inode to the next new file, so the target must match as well.
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

}  // namespace glyphfeed
