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

constexpr const char* kUsage = "usage: mkfontlib FONT|--font FAMILY [FONT|--font FAMILY]... OUTPUT\n";

constexpr const char* kHelp =
    "usage: mkfontlib FONT|--font FAMILY [FONT|--font FAMILY]... OUTPUT\n"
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
    "With several fonts, each character takes its glyph from the first one that has it and where\n"
    "it fits, so a later font fills in the gaps of an earlier one.\n"
    "OUTPUT is 523,264 bytes, zero wherever no font has a glyph, and is replaced only when the\n"
    "whole library has been written.\n"
    "\n"
    "examples: mkfontlib --font 'WenQuanYi Bitmap Song' hz16.lib\n"
    "          mkfontlib --font 'WenQuanYi Bitmap Song' /usr/share/unifont/unifont.hex hz16.lib\n"
    "          mkfontlib /usr/share/unifont/unifont.hex hz16.lib\n"
    "\n"
    "  --font FAMILY  the installed font of that family\n"
    "  --help         show this text\n"
    "  --version      show the version\n";

// A font as given on the command line: a file, or an installed family.
struct FontSource {
    std::string text;
    bool family = false;
};

struct Arguments {
    std::vector<FontSource> fonts;
    std::string output;
};

// Reads the command line; the exit status when the program is to end at once.
std::optional<int> parseArguments(int argc, char** argv, Arguments& arguments)
{
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            arguments.fonts.push_back({std::string(arg), false});
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            std::fputs(cli::versionText("mkfontlib").c_str(), stdout);
            return 0;
        } else if (arg == "--font" && i + 1 < argc) {
            arguments.fonts.push_back({argv[++i], true});
        } else if (arg.starts_with("--font=")) {
            arguments.fonts.push_back({std::string(arg.substr(7)), true});
        } else {
            std::fprintf(stderr, "mkfontlib: %s %s\n%s", arg == "--font" ? "no family after" : "unknown option",
                         argv[i], kUsage);
            return 2;
        }
    }
    // The last file named is the output.
    if (arguments.fonts.size() < 2 || arguments.fonts.back().family) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    arguments.output = arguments.fonts.back().text;
    arguments.fonts.pop_back();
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


// A font read from its file or found by its family; false when it cannot be, with the reason told.
bool loadFont(const FontSource& source, const std::vector<DoubleByteCharacter>& doubleBytes,
              mkfontlib::FontCandidate& file, mkfontlib::Font& font)
{
    std::string message;
    file.path = source.text;
    if (source.family && !mkfontlib::findFontByFamily(source.text, file, message)) {
        std::fprintf(stderr, "mkfontlib: %s\nmkfontlib: no library written\n", message.c_str());
        return false;
    }
    mkfontlib::FontError fontError;
    if (!mkfontlib::loadFontFile(file.path, file.faceIndex, doubleBytes, font, fontError)) {
        printFontError(file.path, fontError);
        return false;
    }
    return true;
}

std::string describeFont(const mkfontlib::FontCandidate& file, const mkfontlib::Font& font)
{
    const std::string face = file.faceIndex == 0 ? "" : "face " + std::to_string(file.faceIndex) + ", ";
    return file.path + " (" + face + font.drawing + ")";
}

}  // namespace

int main(int argc, char** argv)
{
    Arguments arguments;
    if (const auto status = parseArguments(argc, argv, arguments))
        return *status;

    std::string message;
    std::vector<DoubleByteCharacter> doubleBytes;
    if (!ownedDoubleByteCharacters(doubleBytes, message)) {
        std::fprintf(stderr, "mkfontlib: %s\n", message.c_str());
        return 1;
    }

    const std::size_t count = arguments.fonts.size();
    std::vector<mkfontlib::FontCandidate> files(count);
    std::vector<mkfontlib::Font> fonts(count);
    std::vector<const mkfontlib::Font*> order;
    for (std::size_t i = 0; i < count; ++i) {
        if (!loadFont(arguments.fonts[i], doubleBytes, files[i], fonts[i]))
            return 1;
        order.push_back(&fonts[i]);
    }

    mkfontlib::LibraryTally tally;
    const auto library = mkfontlib::buildFontLibrary(order, doubleBytes, tally);
    if (!replaceFile(arguments.output, library, message)) {
        std::fprintf(stderr, "%s: %s\nmkfontlib: no library written\n", arguments.output.c_str(), message.c_str());
        return 1;
    }

    const std::string from = count == 1 ? describeFont(files[0], fonts[0]) : std::to_string(count) + " fonts:";
    std::printf("%s: wrote %d glyphs (%d single-byte, %d double-byte) from %s\n", arguments.output.c_str(),
                tally.singleByteWritten + tally.doubleByteWritten, tally.singleByteWritten, tally.doubleByteWritten,
                from.c_str());
    for (std::size_t i = 0; count > 1 && i < count; ++i)
        std::printf("  %d from %s\n", tally.fromFont[i], describeFont(files[i], fonts[i]).c_str());
    std::printf("left blank: %d characters %s, %d whose glyph is too big for its slot\n", tally.missing,
                count == 1 ? "the font lacks" : "no font has", tally.tooLarge);
    std::printf("moved up or down into the 16 rows: %d glyphs\n", tally.moved);
    return 0;
}
