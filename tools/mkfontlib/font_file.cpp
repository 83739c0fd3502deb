#include "font_file.h"

#include "bdf_font.h"
#include "hex_font.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace mkfontlib {

namespace {

bool isGzip(std::istream& in)
{
    const int first = in.get();
    const int second = in.get();
    in.clear();
    in.seekg(0);
    return first == 0x1F && second == 0x8B;
}

bool startsWithBdfHeader(std::istream& in)
{
    std::string firstLine;
    std::getline(in, firstLine);
    in.clear();
    in.seekg(0);
    return firstLine.starts_with("STARTFONT");
}

}  // namespace

bool loadFontFile(const std::string& path, const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error)
{
    std::error_code ignored;
    if (std::filesystem::is_directory(path, ignored)) {
        error = {0, "is a directory, not a font file"};
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = {0, std::string("cannot open: ") + std::strerror(errno)};
        return false;
    }
    if (isGzip(in)) {
        error = {0, "is compressed with gzip; unpack it first (gunzip)"};
        return false;
    }
    const bool read = startsWithBdfHeader(in) ? readBdfFont(in, doubleBytes, font, error) : readHexFont(in, font, error);
    if (!read)
        return false;
    if (font.empty()) {
        error = {0, "holds no glyphs"};
        return false;
    }
    return true;
}

}  // namespace mkfontlib
