#pragma once

#include <optional>
#include <string>
#include <vector>

namespace cli {

// What a command line asks for before the program does any work.
enum class Request { Run, Help, Version, Refuse };

struct StandardOptions {
    Request request = Request::Run;
    std::string refused;  // the option no one knows, with Refuse
};

// How a program tells its options from its arguments. Either way "--" ends the options.
enum class OptionSyntax {
    Dashes,      // "-x" and "--x" are options; "-" alone is an argument
    DoubleDash,  // only "--x" is an option; "-x" is an argument like any other
};

// Reads the options in order up to the first that decides: --help, --version, or one that is not
// known, which refuses the command line. Arguments are left to the program.
StandardOptions scanStandardOptions(int argc, const char* const* argv, OptionSyntax syntax);

// The words of a command line that are not options, in order: those before "--" that are not
// options, and every word after it.
std::vector<std::string> arguments(int argc, const char* const* argv, OptionSyntax syntax);

// The texts a program answers with, in its own language.
struct ProgramTexts {
    const char* name;           // "glyphpad"
    const char* help;           // the whole --help text
    const char* usage;          // one line that follows a refusal
    const char* unknownOption;  // "未知选项" or "unknown option"
};

// Does what the scan asks: the help or the version on standard output (status 0), or the refused
// option and the usage on standard error (status 2). Nothing for Run, which the program carries on with.
std::optional<int> answer(const StandardOptions& options, const ProgramTexts& texts);

// "glyphpad (GlyphFeed) 1.1", with a line end.
std::string versionText(const char* program);

}  // namespace cli
