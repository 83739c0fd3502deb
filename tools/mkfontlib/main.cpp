#include "code_page_936.h"
#include "font_by_name.h"
#include "font_file.h"
#include "font_library.h"
#include "mkfontlib_options.h"
#include "replace_file.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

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
    const MkfontlibCommandLine arguments = readMkfontlibCommandLine(argc, argv);
    if (arguments.exitStatus)
        return *arguments.exitStatus;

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
