#include "font_file.h"

#include "freetype_font.h"
#include "gzip_file.h"
#include "hex_font.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace mkfontlib {

namespace {

// Reads a .hex font as such, and any other through FreeType, or as a .hex font after all when
// FreeType knows no such font (so that the error names the line where it goes wrong).
bool readFont(const FontSource& source, std::istream& in, int faceIndex,
              const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error)
{
    if (looksLikeHexFont(in))
        return readHexFont(in, font, error);
    switch (readFreeTypeFont(source, faceIndex, doubleBytes, font, error)) {
    case FreeTypeRead::Read:
        return true;
    case FreeTypeRead::NotAFont:
        return readHexFont(in, font, error);
    case FreeTypeRead::Failed:
        return false;
    }
    return false;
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
    bool read = false;
    if (isGzip(in)) {
        std::string unpacked;
        std::string message;
        if (!gunzip(in, unpacked, message)) {
            error = {0, message};
            return false;
        }
        std::istringstream unpackedStream(unpacked);
        read = readFont({path, &unpacked}, unpackedStream, faceIndex, doubleBytes, font, error);
    } else {
        read = readFont({path, nullptr}, in, faceIndex, doubleBytes, font, error);
    }
    if (!read)
        return false;
    if (font.glyphs.empty()) {
        error = {0, "holds no glyphs of the library's characters"};
        return false;
    }
    return true;
}

}  // namespace mkfontlib
