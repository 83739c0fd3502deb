#include "font_file.h"

#include "freetype_font.h"
#include "glyph_slot.h"
#include "gzip_file.h"
#include "hex_font.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mkfontlib {

namespace {

// A file descriptor closed when it goes.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

FontFailure systemFailure(FontFault fault) { return FontFailure(fault, errno); }

std::optional<FontFailure> refuseAllButRegular(const struct stat& info)
{
    const FileKind kind = fileKindOf(info.st_mode);
    if (kind == FileKind::Regular)
        return std::nullopt;
    FontFailure failure{FontFault::NotRegular};
    failure.kind = kind;
    return failure;
}

Result<Font, FontFailure> readUnpacked(std::string_view data, int faceIndex,
                                       const std::vector<DoubleByteCharacter>& doubleBytes)
{
    if (looksLikeHexFont(data))
        return readHexFont(data);
    return readFreeTypeFont(data, faceIndex, doubleBytes);
}

// A .hex font holds the glyphs of all its lines, which may be of characters no library has.
bool hasLibraryCharacter(const Font& font, const std::vector<DoubleByteCharacter>& doubleBytes)
{
    for (char32_t value = 0; value < static_cast<char32_t>(kSingleByteLimit); ++value)
        if (font.glyphs.contains(value))
            return true;
    return std::any_of(doubleBytes.begin(), doubleBytes.end(),
                       [&](const DoubleByteCharacter& character) { return font.glyphs.contains(character.codePoint); });
}

}  // namespace

Result<FontFile, FontFailure> readFontFile(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return systemFailure(FontFault::CannotOpen);
    if (auto refused = refuseAllButRegular(info))
        return *refused;
    // Never waits, should something other than the regular file just seen stand there by now.
    const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (file.fd() < 0)
        return systemFailure(FontFault::CannotOpen);
    if (::fstat(file.fd(), &info) != 0)
        return systemFailure(FontFault::ReadError);
    if (auto refused = refuseAllButRegular(info))
        return *refused;
    if (static_cast<std::size_t>(info.st_size) > kLargestFontFile)
        return FontFailure(FontFault::FileTooLarge);

    FontFile font;
    font.device = info.st_dev;
    font.inode = info.st_ino;
    font.data.resize(static_cast<std::size_t>(info.st_size));
    std::size_t done = 0;
    for (;;) {
        // A file that grows meanwhile is read up to the limit, and no further.
        if (done == font.data.size() && font.data.size() <= kLargestFontFile)
            font.data.resize(std::min(kLargestFontFile + 1, font.data.size() + 65536));
        const ssize_t got = ::read(file.fd(), font.data.data() + done, font.data.size() - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return systemFailure(FontFault::ReadError);
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
        if (done > kLargestFontFile)
            return FontFailure(FontFault::FileTooLarge);
    }
    font.data.resize(done);
    return font;
}

Result<Font, FontFailure> readFont(const FontFile& file, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes)
{
    auto font = [&]() -> Result<Font, FontFailure> {
        if (!isGzip(file.data))
            return readUnpacked(file.data, faceIndex, doubleBytes);
        const auto unpacked = gunzip(file.data);
        if (!unpacked)
            return unpacked.failure();
        return readUnpacked(*unpacked, faceIndex, doubleBytes);
    }();
    if (font && !hasLibraryCharacter(*font, doubleBytes))
        return FontFailure(FontFault::NoGlyphs);
    return font;
}

bool isFontFile(const FontFile& file)
{
    const auto isFont = [](std::string_view data) { return looksLikeHexFont(data) || freeTypeTakes(data); };
    if (!isGzip(file.data))
        return isFont(file.data);
    const auto unpacked = gunzip(file.data);
    return unpacked && isFont(*unpacked);
}

Result<Font, FontFailure> loadFontFile(const std::string& path, int faceIndex,
                                       const std::vector<DoubleByteCharacter>& doubleBytes)
{
    const auto file = readFontFile(path);
    if (!file)
        return file.failure();
    return readFont(*file, faceIndex, doubleBytes);
}

}  // namespace mkfontlib
