/*
 * Splits a command line into standard options and plain arguments, for programs that read their
 * own arguments. scanStandardOptions finds the first option that decides, arguments collects the
 * words that are not options, and answer prints a reply and picks the exit status when the program
 * should stop. Both scans share isOption and the rule that "--" ends the options, so they agree on
 * which words are options.
 */
#include "command_line.h"

#include "glyphfeed_version.h"

#include <cstdio>
#include <string_view>

namespace cli {

namespace {

bool isOption(std::string_view arg, OptionSyntax syntax)
{
    // With DoubleDash, "--" alone is too short to be an option. With Dashes, "-" alone is too
    // short. Both scans test for "--" before they get here.
    if (syntax == OptionSyntax::DoubleDash)
        return arg.size() > 2 && arg.substr(0, 2) == "--";
    return arg.size() > 1 && arg[0] == '-';
}

}  // namespace

StandardOptions scanStandardOptions(int argc, const char* const* argv, OptionSyntax syntax)
{
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // No word after "--" can be an option, so the scan ends without a decision and the request
        // stays Run.
        if (arg == "--")
            break;
        if (!isOption(arg, syntax))
            continue;
        if (arg == "--help")
            return {Request::Help, {}};
        if (arg == "--version")
            return {Request::Version, {}};
        // Every other option refuses the line, "-h" and "--helpx" included, since these programs
        // have no options of their own here.
        return {Request::Refuse, std::string(arg)};
    }
    return {};
}

std::vector<std::string> arguments(int argc, const char* const* argv, OptionSyntax syntax)
{
    std::vector<std::string> words;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Only the first "--" ends the options; any later "--" is kept as an argument.
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (optionsEnded || !isOption(arg, syntax))
            words.emplace_back(arg);
    }
    return words;
}

std::optional<int> answer(const StandardOptions& options, const ProgramTexts& texts)
{
    switch (options.request) {
    case Request::Run:
        return std::nullopt;
    case Request::Help:
        std::fputs(texts.help, stdout);
        return 0;
    case Request::Version:
        std::fputs(versionText(texts.name).c_str(), stdout);
        return 0;
    case Request::Refuse:
        // The usage text is written as it is after the line end, so it must carry its own line
        // end.
        std::fprintf(stderr, "%s: %s %s\n%s", texts.name, texts.unknownOption, options.refused.c_str(), texts.usage);
        return 2;
    }
    return std::nullopt;
}

std::string versionText(const char* program)
{
    return std::string(program) + " (" + kGlyphFeedName + ") " + kGlyphFeedVersion + "\n";
}

}  // namespace cli
