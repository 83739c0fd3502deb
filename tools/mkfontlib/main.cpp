#include "code_page_936.h"
#include "font_file.h"
#include "font_library.h"
#include "replace_file.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage = "usage: mkfontlib FONT OUTPUT\n";

constexpr const char* kHelp =
    "usage: mkfontlib FONT OUTPUT\n"
    "\n"
    "Makes a font library (such as hz16.lib) from a bitmap font 16 pixels high: a GNU Unifont\n"
    ".hex file or a BDF font. The 128 single-byte characters go as 8 x 16 glyphs into slots 0\n"
    "to 127, every double-byte character of code page 936 with lead and trail bytes 0xA1 to\n"
    "0xFE (GB2312) as a 16 x 16 glyph into its slot. OUTPUT is 523,264 bytes, zero wherever\n"
    "the font has no glyph; a glyph narrower than its slot is centred in it.\n"
    "OUTPUT is replaced only when the whole library has been written.\n"
    "\n"
    "example: mkfontlib /usr/share/unifont/unifont.hex hz16.lib\n";

void printFontError(const std::string& path, const mkfontlib::FontError& error)
{
    if (error.line > 0)
        std::fprintf(stderr, "%s:%zu: %s\n", path.c_str(), error.line, error.message.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.message.c_str());
    std::fprintf(stderr, "mkfontlib: no library written\n");
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> paths;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && (arg == "--help" || arg == "-h")) {
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && arg.size() > 1 && arg[0] == '-') {
            std::fprintf(stderr, "mkfontlib: unknown option %s\n%s", argv[i], kUsage);
            return 2;
        } else {
            paths.emplace_back(arg);
        }
    }
    if (paths.size() != 2) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& fontPath = paths[0];
    const std::string& outputPath = paths[1];

    std::vector<DoubleByteCharacter> doubleBytes;
    std::string message;
    if (!ownedDoubleByteCharacters(doubleBytes, message)) {
        std::fprintf(stderr, "mkfontlib: %s\n", message.c_str());
        return 1;
    }

    mkfontlib::Font font;
    mkfontlib::FontError fontError;
    if (!mkfontlib::loadFontFile(fontPath, doubleBytes, font, fontError)) {
        printFontError(fontPath, fontError);
        return 1;
    }

    mkfontlib::LibraryTally tally;
    const auto library = mkfontlib::buildFontLibrary(font, doubleBytes, tally);
    if (!replaceFile(outputPath, library, message)) {
        std::fprintf(stderr, "%s: %s\nmkfontlib: no library written\n", outputPath.c_str(), message.c_str());
        return 1;
    }

    std::printf("%s: wrote %d glyphs (%d single-byte, %d double-byte) from %s\n", outputPath.c_str(),
                tally.singleByteWritten + tally.doubleByteWritten, tally.singleByteWritten, tally.doubleByteWritten,
                fontPath.c_str());
    std::printf("left blank: %d characters the font lacks, %d whose glyph is wider than its slot\n", tally.missing,
                tally.tooWide);
    return 0;
}
