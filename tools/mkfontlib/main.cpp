/*
 * Runs mkfontlib. It reads the command line and gets the double-byte characters the library holds,
 * along with the extension characters that have slots of their own. It then loads each font in the
 * order given, builds the library and replaces the output file with it, and prints the summary and
 * coverage warnings. Each failure is reported together with the line saying no library was
 * written, and ends with status 1, or with 2 when the output is a font. The output's identity is
 * taken before any font is read so that each font can be compared with it.
 */
#include "code_page_936.h"
#include "font_by_name.h"
#include "font_failure_text.h"
#include "font_file.h"
#include "font_library.h"
#include "library_geometry.h"
#include "library_report.h"
#include "mkfontlib_options.h"
#include "replace_failure_text.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>

namespace glyphfeed {

namespace {

// Which file a path leads to, so that the output cannot be one of the fonts under another name.
std::optional<FileIdentity> identityOf(const std::string& path)
{
    // A failed stat, for instance because the output does not exist yet, gives no identity, so no
    // font can match it.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

void reportFailure(const std::string& text)
{
    std::fprintf(stderr, "mkfontlib: %s\nmkfontlib: %s\n", text.c_str(), kNoLibraryWritten);
}

// A font read from its file or found by its family; the exit status when it cannot be, or when it
// is the output itself, with the reason told.
std::optional<int> loadFont(const FontSource& source, const std::vector<DoubleByteCharacter>& doubleBytes,
                            const MkfontlibCommandLine& arguments, const std::optional<FileIdentity>& output,
                            FontCandidate& file, Font& font)
{
    // A family lookup replaces the whole candidate, its path and face index included.
    file.path = source.text;
    if (source.family) {
        auto found = findFontByFamily(source.text);
        if (!found) {
            reportFailure(fontFailureText(source.text, found.failure()));
            return 1;
        }
        file = *found;
    }
    const auto read = readFontFile(file.path);
    if (!read) {
        reportFailure(fontFailureText(file.path, read.failure()));
        return 1;
    }
    // Compared by device and inode, so a link to the output under another name is caught as well.
    if (output && *output == read->identity) {
        reportFailure(outputIsAnInputText(arguments.output, file.path));
        return 2;
    }
    auto parsed = readFont(*read, file.faceIndex, doubleBytes);
    if (!parsed) {
        reportFailure(fontFailureText(file.path, parsed.failure()));
        return 1;
    }
    font = std::move(*parsed);
    return std::nullopt;
}

}  // namespace

}  // namespace glyphfeed

using namespace glyphfeed;

int main(int argc, char** argv)
{
    const MkfontlibCommandLine arguments = readMkfontlibCommandLine(argc, argv);
    if (arguments.exitStatus)
        return *arguments.exitStatus;

    std::string message;
    std::vector<DoubleByteCharacter> doubleBytes;
    std::vector<DoubleByteCharacter> extension;
    if (!ownedDoubleByteCharacters(doubleBytes, message) || !extensionCharactersWithSlots(extension, message)) {
        std::fprintf(stderr, "mkfontlib: %s\n", message.c_str());
        return 1;
    }
    // Fonts are read for both lists together, while buildFontLibrary gets the two lists apart.
    std::vector<DoubleByteCharacter> wanted = doubleBytes;
    wanted.insert(wanted.end(), extension.begin(), extension.end());

    const std::size_t count = arguments.fonts.size();
    const auto output = identityOf(arguments.output);
    std::vector<FontCandidate> files(count);
    std::vector<Font> fonts(count);
    // These pointers into fonts stay valid because fonts is sized before the loop and never grows.
    std::vector<const Font*> order;
    std::vector<std::string> described;
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto status = loadFont(arguments.fonts[i], wanted, arguments, output, files[i], fonts[i]))
            return *status;
        order.push_back(&fonts[i]);
        described.push_back(describeFont(files[i], fonts[i]));
    }

    // Nor is any other font named where the library goes (as when the last word of the command was dropped).
    if (const auto existing = readFontFile(arguments.output);
        existing && existing->data.size() != kLibrarySize && isFontFile(*existing)) {
        // Reached only when the existing output is not library-sized and reads as a font; a file
        // exactly kLibrarySize bytes long counts as an old library and is replaced.
        reportFailure(outputIsAFontText(arguments.output));
        return 2;
    }

    // Stale temporary files beside the output are removed, and each is named, before the new
    // library is written.
    for (const std::string& removed : removeStaleTemporaryFiles(arguments.output))
        std::fprintf(stderr, "mkfontlib: %s\n", staleTemporaryRemovedText(removed).c_str());
    LibraryTally tally;
    const auto library = buildFontLibrary(order, doubleBytes, extension, tally);
    if (const auto replaced = replaceFile(arguments.output, library); !replaced) {
        reportFailure(replaceFailureText(replaced.failure()));
        return 1;
    }
    std::fputs(librarySummary(arguments.output, described, tally).c_str(), stdout);
    // Flushed so that the summary on standard output comes before the warnings on standard error
    // when both go to one terminal.
    std::fflush(stdout);
    for (const std::string& warning : coverageWarnings(tally))
        std::fprintf(stderr, "mkfontlib: %s\n", warning.c_str());
    return 0;
}
