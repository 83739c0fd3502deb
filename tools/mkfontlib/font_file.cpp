#include "font_file.h"

#include "freetype_font.h"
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

bool readOtherFont(std::istream& in, Font& font, FontError& error)
{
    if (isGzip(in)) {
        error = {0, "is compressed with gzip and no PCF font (the one kind FreeType unpacks); unpack it first (gunzip)"};
        return false;
    }
    return readHexFont(in, font, error);
}

}  // namespace

bool loadFontFile(const std::string& path, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes,
                  Font& font, FontError& error)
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
    switch (readFreeTypeFont(path, faceIndex, doubleBytes, font, error)) {
    case FreeTypeRead::Read:
        break;
    case FreeTypeRead::NotAFont:
        if (!readOtherFont(in, font, error))
            return false;
        break;
    case FreeTypeRead::Failed:
        return false;
    }
    if (font.glyphs.empty()) {
        error = {0, "holds no glyphs of the library's characters"};
        return false;
    }
    return true;
}

}  // namespace mkfontlib
