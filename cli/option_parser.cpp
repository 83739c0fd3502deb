/*
 * Parses a command line against a program's table of options and hands each option and each
 * argument, in order, to the program's Take callback. It then turns the outcome into help text, a
 * version line or a mistake message, each with an exit status. Scan walks argv once, keeping the
 * parsed result and the ids of options already taken, and the first Help, Version or Refuse ends
 * the walk. helpText lays out the same table that findOption searches, with --help and --version
 * added for every program.
 */
#include "option_parser.h"

#include "console_text.h"
#include "glyphfeed_version.h"
#include "qt_options.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <string_view>

namespace glyphfeed {

namespace {

// The ids are negative, so the standard options differ by id from any of the program's own that
// are not negative.
enum StandardId { kHelp = -1, kVersion = -2 };

const OptionDeclaration kHelpOption{kHelp, "--help", "", "显示本帮助并退出"};
const OptionDeclaration kVersionOption{kVersion, "--version", "", "显示版本并退出"};
// What a user tries first; never an option of its own in any program.
constexpr std::string_view kShortHelp = "-h";

bool looksLikeOption(std::string_view word)
{
    return word.size() > 1 && word[0] == '-';
}

const OptionDeclaration* findOption(const ProgramDeclaration& program, std::string_view name)
{
    // "-h" finds the --help declaration, so it asks for help in every program, though helpText
    // never lists it.
    if (name == kHelpOption.name || name == kShortHelp)
        return &kHelpOption;
    if (name == kVersionOption.name)
        return &kVersionOption;
    for (const OptionDeclaration& option : program.options) {
        if (option.name == name)
            return &option;
    }
    return nullptr;
}

Mistake mistake(Mistake::Kind kind, std::string_view word)
{
    Mistake found;
    found.kind = kind;
    found.word = std::string(word);
    return found;
}

// How many columns a text takes on a terminal: a Chinese character two, a Latin letter one.
std::size_t columns(std::string_view text)
{
    std::size_t width = 0;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Continuation bytes (0x80 to 0xBF) add nothing, so each character counts once, by its
        // lead byte. For example, "  --rate 波特率" is 9 ASCII columns plus 3 × 2, which makes 15.
        if (byte < 0x80)
            width += 1;
        else if (byte >= 0xE0)
            width += 2;  // the lead byte of three or four: the CJK characters
        else if (byte >= 0xC0)
            width += 1;
    }
    return width;
}

std::string optionColumn(const OptionDeclaration& option)
{
    // A flag has an empty valueName, so its column is only the indented name.
    return "  " + option.name + (option.takesValue() ? " " + option.valueName : std::string());
}

class Scan {
public:
    Scan(const ProgramDeclaration& program, const Take& take) : program_(program), take_(take) {}

    ParsedCommandLine run(int argc, const char* const* argv)
    {
        bool optionsEnded = false;
        // Once a refusal, Help or Version sets the request, the loop stops and no later word
        // reaches take_.
        for (int i = 1; i < argc && parsed_.request == Request::Run; ++i) {
            const std::string_view word = argv[i];
            if (!optionsEnded && word == "--")
                optionsEnded = true;
            else if (optionsEnded || !looksLikeOption(word))
                refuseIf(take_(Word{nullptr, std::string(word)}));
            else
                i = option(argc, argv, i);
        }
        return parsed_;
    }

private:
    // Reads the option at argv[i] and its value; returns the index of the last word it used.
    int option(int argc, const char* const* argv, int i)
    {
        const std::string_view word = argv[i];
        // Only words with two dashes are split at '=': "--rate=9600" gives the name "--rate" and
        // the value "9600". "-r=1" keeps its whole text as the name.
        const std::size_t equals = word.starts_with("--") ? word.find('=') : std::string_view::npos;
        const std::string_view name = word.substr(0, equals);
        const OptionDeclaration* declaration = findOption(program_, name);
        // A name in no table goes to the program's Foreign rule.
        if (!declaration)
            return foreign(argc, argv, i);
        // Under Ignore, any declared option written with '=' is skipped whole, so "--help=x"
        // neither asks for help nor refuses.
        if (program_.foreign == Foreign::Ignore && equals != std::string_view::npos)
            return i;  // not the word --help or --version itself

        Word given{declaration, {}};
        // Without '=', the next word is the value whatever it looks like: "--rate --help" gives
        // the value "--help".
        if (declaration->takesValue()) {
            if (equals != std::string_view::npos)
                given.text = std::string(word.substr(equals + 1));
            else if (i + 1 < argc)
                given.text = argv[++i];
            else
                refuse(mistake(Mistake::Kind::MissingValue, name));
        } else if (equals != std::string_view::npos) {
            refuse(mistake(Mistake::Kind::UnwantedValue, name));
        }
        // A missing or unwanted value stops here, before the option is counted as seen or handed
        // to the program.
        if (parsed_.request == Request::Refuse)
            return i;
        // insert's second is false when the id was already in seen_. Repeatable options never
        // enter it, and --help and --version end the scan before a repeat can matter.
        if (declaration->id == kHelp)
            parsed_.request = Request::Help;
        else if (declaration->id == kVersion)
            parsed_.request = Request::Version;
        else if (!declaration->repeatable && !seen_.insert(declaration->id).second)
            refuse(mistake(Mistake::Kind::Repeated, name));
        else
            refuseIf(take_(given));
        // The returned index is the value's word when the value came as the next word, and
        // otherwise the option's own.
        return i;
    }

    int foreign(int argc, const char* const* argv, int i)
    {
        const std::string_view word = argv[i];
        switch (program_.foreign) {
        case Foreign::Ignore:
            return i;
        case Foreign::PassToQt:
            // A word Qt does not know yields nothing and falls through to the UnknownOption
            // refusal below.
            if (const std::optional<bool> takesNextWord = qtOptionTakesNextWord(word)) {
                parsed_.forQt.emplace_back(word);
                if (!*takesNextWord)
                    return i;
                // A Qt option's value is taken whatever it looks like: "-style -reverse" passes
                // "-reverse" as the style.
                if (i + 1 < argc)
                    parsed_.forQt.emplace_back(argv[++i]);
                else
                    refuse(mistake(Mistake::Kind::MissingValue, word));
                return i;
            }
            break;
        case Foreign::Refuse:
            break;
        }
        // The word is cut at '=', so "--fnot=3" is reported as "--fnot".
        refuse(mistake(Mistake::Kind::UnknownOption, word.substr(0, word.find('='))));
        return i;
    }

    void refuse(Mistake found)
    {
        parsed_.request = Request::Refuse;
        // Only one mistake is kept: a later refuse would replace it, but run's loop stops after
        // the first.
        parsed_.mistake = std::move(found);
    }

    void refuseIf(std::optional<Mistake> found)
    {
        if (found)
            refuse(std::move(*found));
    }

    const ProgramDeclaration& program_;
    // take_ and program_ are references, valid because a Scan lives only inside parseCommandLine's
    // call.
    const Take& take_;
    ParsedCommandLine parsed_;
    // Ids of the options that may be given once and have already been taken.
    std::set<int> seen_;
};

}  // namespace

std::string describe(const Mistake& mistake)
{
    using Kind = Mistake::Kind;
    switch (mistake.kind) {
    case Kind::UnknownOption:
        return "未知选项 " + mistake.word;
    case Kind::MissingValue:
        return "选项 " + mistake.word + " 需要一个值";
    case Kind::UnwantedValue:
        return "选项 " + mistake.word + " 不带值";
    case Kind::BadValue:
        return "选项 " + mistake.word + " 的值 \"" + mistake.value + "\" 无效: " + mistake.reason;
    case Kind::Repeated:
        return "选项 " + mistake.word + " 只能给一次";
    case Kind::Conflict:
        return "选项 " + mistake.word + " 不能与 " + mistake.value + " 同时使用";
    case Kind::OnlyWith:
        return "选项 " + mistake.word + " 只用于 " + mistake.value;
    case Kind::UnexpectedArgument:
        // The reason is optional here, so a bare unexpected argument ends the line at its own
        // word.
        return "多余的参数 " + mistake.word + (mistake.reason.empty() ? "" : ": " + mistake.reason);
    case Kind::MissingArgument:
        return "缺少参数: " + mistake.reason;
    }
    return {};
}

Mistake badValue(const Word& option, std::string reason)
{
    // A Word for an argument has a null option, and the mistake's word is then empty.
    Mistake found = mistake(Mistake::Kind::BadValue, option.option ? option.option->name : std::string());
    found.value = option.text;
    found.reason = std::move(reason);
    return found;
}

Mistake unexpectedArgument(const Word& argument, std::string reason)
{
    Mistake found = mistake(Mistake::Kind::UnexpectedArgument, argument.text);
    found.reason = std::move(reason);
    return found;
}

ParsedCommandLine parseCommandLine(int argc, const char* const* argv, const ProgramDeclaration& program, const Take& take)
{
    return Scan(program, take).run(argc, argv);
}

std::string helpText(const ProgramDeclaration& program)
{
    std::vector<const OptionDeclaration*> options;
    bool grouped = false;
    for (const OptionDeclaration& option : program.options) {
        options.push_back(&option);
        grouped = grouped || !option.heading.empty();
    }
    // Where the options come in groups, --help and --version make one of their own.
    OptionDeclaration help = kHelpOption;
    // A copy of kHelpOption takes the heading, so the one that findOption returns is left
    // unchanged. A single heading anywhere in the table puts --help and --version under "其他:".
    if (grouped)
        help.heading = "其他:";
    options.push_back(&help);
    options.push_back(&kVersionOption);
    std::size_t width = 0;
    for (const OptionDeclaration* option : options)
        width = std::max(width, columns(optionColumn(*option)));
    // Continuation lines of a help text start under its first line, at the widest column plus the
    // two spaces of the gap.
    const std::string indent(width + 2, ' ');

    std::string text = program.synopsis + "\n选项:\n";
    for (const OptionDeclaration* option : options) {
        if (!option->heading.empty())
            text += "\n" + option->heading + "\n";
        const std::string column = optionColumn(*option);
        // Padding counts columns, not bytes, so Chinese value names line up. If the widest column
        // is 15, every help text starts at column 17.
        text += column + std::string(width + 2 - columns(column), ' ');
        for (const char c : option->help)
            text += c == '\n' ? "\n" + indent : std::string(1, c);
        text += '\n';
    }
    // Qt's options are mentioned only when this program passes them on to Qt.
    if (program.foreign == Foreign::PassToQt)
        text += "另外可以给 Qt 的选项, 如 -platform offscreen, -style fusion, 由 Qt 处理\n";
    if (!program.notes.empty())
        text += "\n" + program.notes;
    return text;
}

std::string mistakeLine(const std::string& program, const Mistake& mistake)
{
    return program + ": " + describe(mistake) + "; 请用 " + program + " --help 查看用法\n";
}

std::optional<int> answer(const ParsedCommandLine& parsed, const ProgramDeclaration& program)
{
    switch (parsed.request) {
    case Request::Run:
        return std::nullopt;
    case Request::Help:
        writeText(stdout, helpText(program));
        return 0;
    case Request::Version:
        writeText(stdout, versionText(program.name));
        return 0;
    case Request::Refuse:
        // refuse writes the mistake line to standard error and returns 2.
        return refuse(program, parsed.mistake);
    }
    return std::nullopt;
}

int refuse(const ProgramDeclaration& program, const Mistake& mistake)
{
    writeText(stderr, mistakeLine(program.name, mistake));
    return 2;
}

std::string versionText(const std::string& program)
{
    return program + " (" + kGlyphFeedName + ") " + kGlyphFeedVersion + "\n";
}

}  // namespace glyphfeed
