#include "font_file_fixture.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <unistd.h>

namespace glyphs::testing {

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
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

Bytes readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void putBytes(Bytes& bytes, std::size_t offset, const Bytes& part)
{
    std::copy(part.begin(), part.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

void makeUnopenableForUpdate(const fs::path& path)
{
    if (geteuid() == 0) {
        fs::remove(path);
        fs::create_directory(path);
    } else {
        fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    }
}

void makeWritesFail(const fs::path& path)
{
    fs::remove(path);
    fs::create_symlink("/dev/full", path);
}

bool opensForUpdate(const fs::path& path)
{
    std::FILE* file = std::fopen(path.c_str(), "r+b");
    if (file)
        std::fclose(file);
    return file != nullptr;
}

}  // namespace glyphs::testing
