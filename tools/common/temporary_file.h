#pragma once

#include "result.h"

#include <memory>
#include <mutex>
#include <string>

namespace glyphfeed {

// A new file beside the one it is to replace, readable and writable by its owner only, locked
// (flock) while it exists. It removes
// itself unless it was renamed into place: when it goes, and when SIGINT, SIGTERM or SIGHUP ends
// the process while it exists. While it exists a write beyond the file-size limit (RLIMIT_FSIZE)
// fails with EFBIG instead of killing the process with SIGXFSZ, so that it is removed then too.
// Signals the process ignores, handles itself or has blocked (to read them from a signalfd) are
// left as they are. There is one at a time in a process; a second waits for the first to go.
class TemporaryFile {
public:
    // Creates "FOLDER/.NAME.XXXXXX"; the failure is the errno of mkostemp.
    static Result<std::unique_ptr<TemporaryFile>, int> create(const std::string& folder, const std::string& name);

    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

    // Closes the file; the errno of close() when it fails (the file is closed all the same).
    int close();
    // Puts the file in place of `target`; the errno of rename() when it fails.
    int renameTo(const std::string& target);

private:
    TemporaryFile(std::unique_lock<std::mutex> lock, std::string path, int fd);

    std::unique_lock<std::mutex> lock_;
    std::string path_;
    int fd_;
    bool renamed_ = false;
};

}  // namespace glyphfeed
