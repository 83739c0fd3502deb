/*
 * Builds, reads and spoils font files for the glyph tests. It also holds the guard that makes a
 * test run as root meet file permission bits. The guard's constructor removes the two
 * permission-override capabilities from the calling thread's effective set and remembers the old
 * set. Its destructor puts that set back.
 */
#include "font_file_fixture.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <linux/capability.h>
#include <stdexcept>
#include <string>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace glyphfeed {

namespace glyph_fixtures {

namespace fs = std::filesystem;

Bytes patternBytes(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 32 + 1);
    return bytes;
}

void writeFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream bad and the write a no-op, so this one check reports either
    // failure.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as no bytes.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putBytes(Bytes& bytes, std::size_t offset, const Bytes& part)
{
    // The caller must keep offset + part.size() within bytes; the vector is not grown.
    std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

void makeReadOnly(const fs::path& path)
{
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

void makeDirectory(const fs::path& path)
{
    // The old entry goes first, since create_directory does not replace an existing file.
    fs::remove(path);
    fs::create_directory(path);
}

void linkToDevFull(const fs::path& path)
{
    fs::remove(path);
    fs::create_symlink("/dev/full", path);
}

bool opensForUpdate(const fs::path& path)
{
    // r+b needs an existing file that can be both read and written, and does not truncate it.
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

bool opensForReading(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

namespace {

// Capabilities are per thread; the raw system calls change only the calling one.
struct Capabilities {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

// The overrides of the read, write and execute permission checks and of the read and
// directory-search checks.
constexpr std::uint32_t kOverrides = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);

void setCapabilities(Capabilities& caps)
{
    if (syscall(SYS_capset, &caps.header, caps.data) != 0)
        throw std::system_error(errno, std::generic_category(), "capset");
}

}  // namespace

OrdinaryUserPermissions::OrdinaryUserPermissions()
{
    Capabilities caps;
    if (syscall(SYS_capget, &caps.header, caps.data) != 0)
        throw std::system_error(errno, std::generic_category(), "capget");
    savedEffective_[0] = caps.data[0].effective;
    savedEffective_[1] = caps.data[1].effective;
    // Without either capability the thread already meets permission bits, so changed_ stays false
    // and the destructor does nothing.
    if ((caps.data[0].effective & kOverrides) == 0)
        return;
    // Only the effective set changes; the permitted set keeps both capabilities, so the destructor
    // may raise them again.
    caps.data[0].effective &= ~kOverrides;
    setCapabilities(caps);
    changed_ = true;
}

OrdinaryUserPermissions::~OrdinaryUserPermissions()
{
    if (!changed_)
        return;
    Capabilities caps;
    // The current sets are read first so that only the two effective words are put back and the
    // rest stay as they now stand.
    syscall(SYS_capget, &caps.header, caps.data);
    caps.data[0].effective = savedEffective_[0];
    caps.data[1].effective = savedEffective_[1];
    syscall(SYS_capset, &caps.header, caps.data);
}

}  // namespace glyph_fixtures

}  // namespace glyphfeed
