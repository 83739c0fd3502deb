/*
 * Makes a FIFO at a path and, from its own thread, tries every 10 ms to open it for writing
 * without blocking, noting whether a reader was ever waiting; the destructor stops and joins that
 * thread.
 */
#include "fifo_watch.h"

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphfeed {

FifoWatch::FifoWatch(std::string path) : path_(std::move(path))
{
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    // If mkfifo fails, for instance because the path already exists, made_ stays false and no
    // watcher thread runs.
    made_ = ::mkfifo(path_.c_str(), 0600) == 0;
    if (made_)
        watcher_ = std::thread(&FifoWatch::watch, this);
}

FifoWatch::~FifoWatch()
{
    stopping_ = true;
    if (watcher_.joinable())
        watcher_.join();
}

void FifoWatch::watch()
{
    while (!stopping_) {
        // Without a reader this open fails at once (ENXIO); it succeeds only while one waits.
        const int writer = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) {
            sawReader_ = true;
            ::close(writer);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace glyphfeed
