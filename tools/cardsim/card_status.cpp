#include "card_status.h"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

bool writeFileAtomically(const std::string& path, const void* data, std::size_t size)
{
    const std::string temporary = path + ".part";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        if (written <= 0) {
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0 || std::rename(temporary.c_str(), path.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool writeStatus(const std::string& path, const CardStatus& status)
{
    char numbers[512];
    std::snprintf(numbers, sizeof numbers,
                  "bytes %lld\nframes %lld\naccepted %lld\nrejected %lld\nrefused %lld\nreplies %lld\n"
                  "blocks %lld\nfinalized %lld\nhung-up %d\n"
                  "line-rate %u\nline-format %s\nline-raw %d\nline-xon-xoff %d\nline-rts-cts %d\n",
                  status.bytes, status.frames, status.accepted, status.rejected, status.refused, status.replies,
                  status.blocks, status.finalized, status.hungUp ? 1 : 0, status.line.rate,
                  status.line.format.empty() ? "-" : status.line.format.c_str(), status.line.raw ? 1 : 0,
                  status.line.xonXoff ? 1 : 0, status.line.hardwareFlow ? 1 : 0);
    std::string text = numbers;
    text += "last-rejection " + status.lastRejection + "\n";
    text += "last-payload " + status.lastPayload + "\n";
    return writeFileAtomically(path, text.data(), text.size());
}
