/*
 * Reads and writes one 32-byte glyph slot of a font library file, reopening the file for every
 * call. openRegular checks the path's kind before the open and the opened descriptor's kind after
 * it, so something that replaced the regular file in between is still refused. Descriptor closes
 * on every early return; release hands the descriptor on, and the caller wraps it again.
 */
#include "font_library_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "file_kind_posix.h"

namespace glyphfeed {

namespace {

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        // fd_ is -1 after release or closeChecked, so the destructor then closes nothing.
        if (fd_ >= 0)
            ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }
    // Written bytes may be reported late, by the close, on some file systems; so its result counts too.
    bool closeChecked() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

}  // namespace

Result<int, GlyphFileFailure> FontLibraryFile::openRegular(int flags, GlyphFileFailure::Step step) const
{
    // Links are followed, as the open below also follows them, so a link to a regular file is
    // accepted.
    const Result<FileKind, int> kind = fileKindAt(path_, Links::Followed);
    if (!kind)
        return GlyphFileFailure{step, path_, kind.failure()};
    if (*kind != FileKind::Regular)
        return GlyphFileFailure{GlyphFileFailure::Step::NotRegular, path_, 0, *kind};
    // O_NONBLOCK: should a FIFO have taken the path since, the open does not wait for its other end.
    Descriptor file(::open(path_.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.get() < 0)
        return failure(step);
    struct stat opened {};
    if (::fstat(file.get(), &opened) != 0)
        return failure(step);
    if (fileKindOf(opened.st_mode) != FileKind::Regular)
        return GlyphFileFailure{GlyphFileFailure::Step::NotRegular, path_, 0, fileKindOf(opened.st_mode)};
    return file.release();
}

Result<GlyphSlotBytes, GlyphFileFailure> FontLibraryFile::readGlyph(long offset) const
{
    using Step = GlyphFileFailure::Step;
    const Result<int, GlyphFileFailure> opened = openRegular(O_RDONLY, Step::OpenForReading);
    if (!opened)
        return opened.failure();
    const Descriptor file(*opened);
    // Checked only after the open, so a file that cannot be opened is reported ahead of a bad
    // offset.
    if (offset < 0)
        return GlyphFileFailure{Step::Seek, path_, EINVAL};
    GlyphSlotBytes bytes{};
    std::size_t filled = 0;
    // pread may return fewer bytes than asked, so each pass reads at offset + filled: from offset
    // 64, after 20 bytes, the next read starts at 84 and asks for 12. An interrupted read is
    // retried.
    while (filled < bytes.size()) {
        const ssize_t got = ::pread(file.get(), bytes.data() + filled, bytes.size() - filled,
                                    static_cast<off_t>(offset + static_cast<long>(filled)));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return failure(Step::Read);
        if (got == 0)
            break;   // the rest lies beyond the end of a shorter file and reads as zero
        filled += static_cast<std::size_t>(got);
    }
    return bytes;
}

Status<GlyphFileFailure> FontLibraryFile::writeGlyph(long offset, const GlyphSlotBytes& bytes) const
{
    using Step = GlyphFileFailure::Step;
    // No O_CREAT: the file is updated in place and never created.
    const Result<int, GlyphFileFailure> opened = openRegular(O_WRONLY, Step::OpenForWriting);
    if (!opened)
        return opened.failure();
    Descriptor file(*opened);
    if (offset < 0)
        return GlyphFileFailure{Step::Seek, path_, EINVAL};
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t put = ::pwrite(file.get(), bytes.data() + written, bytes.size() - written,
                                     static_cast<off_t>(offset + static_cast<long>(written)));
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return failure(Step::Write);
        written += static_cast<std::size_t>(put);
    }
    // A write error that shows up only at the close still fails the save; after this the
    // destructor closes nothing.
    if (!file.closeChecked())
        return failure(Step::Write);
    return Done{};
}

Status<GlyphFileFailure> FontLibraryFile::checkReadable() const
{
    // Readable means slot 0 can be read, so an empty regular file passes, its bytes reading as
    // zero.
    const Result<GlyphSlotBytes, GlyphFileFailure> first = readGlyph(0);
    if (!first)
        return first.failure();
    return Done{};
}

// Takes errno as the failing call left it, so it is called straight after that call, before
// anything else can change errno.
GlyphFileFailure FontLibraryFile::failure(GlyphFileFailure::Step step) const { return {step, path_, errno}; }

}  // namespace glyphfeed
