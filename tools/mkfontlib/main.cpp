#include "code_page_936.h"
#include "command_line.h"
#include "font_by_name.h"
#include "font_file.h"
#include "font_library.h"
#include "replace_file.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr const char* kUsage =
    "usage: mkfontlib FONT OUTPUT\n"
    "       mkfontlib --font FAMILY OUTPUT\n";

constexpr const char* kHelp =
    "usage: mkfontlib FONT OUTPUT\n"
    "       mkfontlib --font FAMILY OUTPUT\n"
    "\n"
    "Makes a font library (such as hz16.lib) from a font 16 pixels high. FONT is a font file\n"
    "that FreeType reads (PCF, also gzipped, BDF, TrueType, OpenType, ...) or a GNU Unifont\n"
    ".hex file; --font FAMILY takes the installed font of that family (see fc-list : family),\n"
    "its 16-pixel size where it comes in bitmap sizes. A font with a bitmap size of 16 pixels\n"
    "gives those bitmaps; any other scalable font is drawn in black and white at 16 pixels.\n"
    "\n"
    "The 128 single-byte characters go as 8 x 16 glyphs into slots 0 to 127, every double-byte\n"
    "character of code page 936 with lead and trail bytes 0xA1 to 0xFE (GB2312) as a 16 x 16\n"
    "glyph into its slot. Each glyph sits on the font's baseline and is centred across its slot;\n"
    "one that reaches above or below the 16 rows is moved inside, one too big stays blank.\n"
    "OUTPUT is 523,264 bytes, zero wherever the font has no glyph, and is replaced only when\n"
    "the whole library has been written.\n"
    "\n"
    "examples: mkfontlib --font 'WenQuanYi Bitmap Song' hz16.lib\n"
    "          mkfontlib /usr/share/unifont/unifont.hex hz16.lib\n"
    "\n"
    "  --font FAMILY  the installed font of that family\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

struct Arguments {
    std::optional<std::string> family;
    std::vector<std::string> paths;
};

// Reads the command line; the exit status when the program is to end at once.
std::optional<int> parseArguments(int argc, char** argv, Arguments& arguments)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            arguments.paths.emplace_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            std::fputs(cli::versionText("mkfontlib").c_str(), stdout);
            return 0;
        } else if (arg == "--font" && i + 1 < argc) {
            arguments.family = argv[++i];
        } else if (arg.starts_with("--font=")) {
            arguments.family = std::string(arg.substr(7));
        } else {
            std::fprintf(stderr, "mkfontlib: %s %s\n%s", arg == "--font" ? "no family after" : "unknown option",
                         argv[i], kUsage);
            return 2;
        }
    }
    if (arguments.paths.size() != (arguments.family ? 1u : 2u)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    return std::nullopt;
}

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
    Arguments arguments;
    if (const auto status = parseArguments(argc, argv, arguments))
        return *status;
    const std::string& outputPath = arguments.paths.back();

    std::string message;
    mkfontlib::FontCandidate fontFile;
    fontFile.path = arguments.paths.front();
    if (arguments.family && !mkfontlib::findFontByFamily(*arguments.family, fontFile, message)) {
        std::fprintf(stderr, "mkfontlib: %s\nmkfontlib: no library written\n", message.c_str());
        return 1;
    }

    std::vector<DoubleByteCharacter> doubleBytes;
    if (!ownedDoubleByteCharacters(doubleBytes, message)) {
        std::fprintf(stderr, "mkfontlib: %s\n", message.c_str());
        return 1;
    }

    mkfontlib::Font font;
    mkfontlib::FontError fontError;
    if (!mkfontlib::loadFontFile(fontFile.path, fontFile.faceIndex, doubleBytes, font, fontError)) {
        printFontError(fontFile.path, fontError);
        return 1;
    }

    mkfontlib::LibraryTally tally;
    const auto library = mkfontlib::buildFontLibrary(font, doubleBytes, tally);
    if (!replaceFile(outputPath, library, message)) {
        std::fprintf(stderr, "%s: %s\nmkfontlib: no library written\n", outputPath.c_str(), message.c_str());
        return 1;
    }

    const std::string face = fontFile.faceIndex == 0 ? "" : "face " + std::to_string(fontFile.faceIndex) + ", ";
    std::printf("%s: wrote %d glyphs (%d single-byte, %d double-byte) from %s (%s%s)\n", outputPath.c_str(),
                tally.singleByteWritten + tally.doubleByteWritten, tally.singleByteWritten, tally.doubleByteWritten,
                fontFile.path.c_str(), face.c_str(), font.drawing.c_str());
    std::printf("left blank: %d characters the font lacks, %d whose glyph is too big for its slot\n", tally.missing,
                tally.tooLarge);
    std::printf("moved up or down into the 16 rows: %d glyphs\n", tally.moved);
    return 0;
}
