#include "code_page_936.h"
#include "command_line.h"
#include "font_by_name.h"
#include "font_file.h"
#include "font_failure_text.h"
#include "font_library.h"
#include "library_geometry.h"
#include "library_report.h"
#include "replace_failure_text.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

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

// Which file a path leads to, so that the output cannot be one of the fonts under another name.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
};

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

void reportFailure(const std::string& text)
{
    std::fprintf(stderr, "mkfontlib: %s\nmkfontlib: %s\n", text.c_str(), mkfontlib::kNoLibraryWritten);
}

// A font read from its file or found by its family; the exit status when it cannot be, or when it
// is the output itself, with the reason told.
std::optional<int> loadFont(const FontSource& source, const std::vector<DoubleByteCharacter>& doubleBytes,
                            const Arguments& arguments, const std::optional<FileIdentity>& output,
                            mkfontlib::FontCandidate& file, mkfontlib::Font& font)
{
    file.path = source.text;
    if (source.family) {
        auto found = mkfontlib::findFontByFamily(source.text);
        if (!found) {
            reportFailure(mkfontlib::fontFailureText(source.text, found.failure()));
            return 1;
        }
        file = *found;
    }
    const auto read = mkfontlib::readFontFile(file.path);
    if (!read) {
        reportFailure(mkfontlib::fontFailureText(file.path, read.failure()));
        return 1;
    }
    if (output && output->device == read->device && output->inode == read->inode) {
        reportFailure(mkfontlib::outputIsAnInputText(arguments.output, file.path));
        return 2;
    }
    auto parsed = mkfontlib::readFont(*read, file.faceIndex, doubleBytes);
    if (!parsed) {
        reportFailure(mkfontlib::fontFailureText(file.path, parsed.failure()));
        return 1;
    }
    font = std::move(*parsed);
    return std::nullopt;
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
    const auto output = identityOf(arguments.output);
    std::vector<mkfontlib::FontCandidate> files(count);
    std::vector<mkfontlib::Font> fonts(count);
    std::vector<const mkfontlib::Font*> order;
    std::vector<std::string> described;
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto status = loadFont(arguments.fonts[i], doubleBytes, arguments, output, files[i], fonts[i]))
            return *status;
        order.push_back(&fonts[i]);
        described.push_back(mkfontlib::describeFont(files[i], fonts[i]));
    }

    // Nor is any other font named where the library goes (as when the last word of the command was dropped).
    if (const auto existing = mkfontlib::readFontFile(arguments.output);
        existing && existing->data.size() != kLibrarySize && mkfontlib::isFontFile(*existing)) {
        reportFailure(mkfontlib::outputIsAFontText(arguments.output));
        return 2;
    }

    mkfontlib::LibraryTally tally;
    const auto library = mkfontlib::buildFontLibrary(order, doubleBytes, tally);
    if (const auto replaced = replaceFile(arguments.output, library); !replaced) {
        reportFailure(replaceFailureText(replaced.failure()));
        return 1;
    }
    std::fputs(mkfontlib::librarySummary(arguments.output, described, tally).c_str(), stdout);
    std::fflush(stdout);
    for (const std::string& warning : mkfontlib::coverageWarnings(tally))
        std::fprintf(stderr, "mkfontlib: %s\n", warning.c_str());
    return 0;
}
