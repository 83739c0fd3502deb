#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace glyphfeed {

// One option of a program, declared once: what the parser checks and what --help lists.
struct OptionDeclaration {
    int id;                 // the program's own number for it
    std::string name;       // "--rate"
    std::string valueName;  // "波特率" in the help; empty for a flag, which takes no value
    std::string help;       // what it does; lines separated by '\n'
    bool repeatable = false;
    std::string heading = {};  // a line of the help above this option, where a group of options begins

    bool takesValue() const { return !valueName.empty(); }
};

// What becomes of a word that looks like an option but is none of the program's own.
enum class Foreign {
    Refuse,    // a mistake: unknown option
    PassToQt,  // a program with windows: Qt's own options go on to QApplication, with their values
    Ignore,    // every word that is not --help or --version is let through and ignored
};

// A program's command line: its help text around the table of its options.
struct ProgramDeclaration {
    std::string name;                 // "mkfontlib"
    std::string synopsis;             // the usage lines and what the program does, ahead of the options
    std::vector<OptionDeclaration> options;  // the program's own; --help and --version come with every program
    std::string notes;                // the help after the options; may be empty
    Foreign foreign = Foreign::Refuse;
};

// What is wrong with a command line, as a value; describe() gives the words, the same in every program.
struct Mistake {
    enum class Kind {
        UnknownOption,
        MissingValue,
        UnwantedValue,      // a value given to a flag: --upload=yes
        BadValue,
        Repeated,           // an option that can be given once, given again
        Conflict,           // two options that exclude each other
        OnlyWith,           // an option that means something only beside another
        UnexpectedArgument,
        MissingArgument,
    };
    Kind kind = Kind::UnknownOption;
    std::string word;    // the option or the argument as given
    std::string value;   // BadValue: the value; Conflict and OnlyWith: the other option
    std::string reason;  // BadValue: why; UnexpectedArgument: why, may be empty; MissingArgument: what is missing
};

std::string describe(const Mistake& mistake);

// One word of a command line as the program receives it, in the order given.
struct Word {
    const OptionDeclaration* option = nullptr;  // null for an argument
    std::string text;                    // the option's value (empty for a flag), or the argument
};

Mistake badValue(const Word& option, std::string reason);
Mistake unexpectedArgument(const Word& argument, std::string reason = {});

// The program takes each word; it answers a mistake when it cannot.
using Take = std::function<std::optional<Mistake>(const Word& word)>;

enum class Request { Run, Help, Version, Refuse };

struct ParsedCommandLine {
    Request request = Request::Run;
    Mistake mistake;                  // with Refuse
    std::vector<std::string> forQt;   // with Foreign::PassToQt: Qt's options and their values, in order
};

// Reads the words in order: "--name value", "--name=value", flags, arguments, and "--", after which
// every word is an argument. Stops at --help, --version or the first mistake, so whichever comes
// first decides.
ParsedCommandLine parseCommandLine(int argc, const char* const* argv, const ProgramDeclaration& program, const Take& take);

// The whole --help text: the synopsis, the options in the table's order with --help and --version
// last, the notes.
std::string helpText(const ProgramDeclaration& program);

// "mkfontlib: 未知选项 --fnot; 请用 mkfontlib --help 查看用法", with its line end.
std::string mistakeLine(const std::string& program, const Mistake& mistake);

// Writes the help or the version on standard output (status 0) or the mistake on standard error
// (status 2); nothing for Run, which the program carries on with.
std::optional<int> answer(const ParsedCommandLine& parsed, const ProgramDeclaration& program);

// Writes the mistake on standard error; returns 2, the status of every mistake on a command line.
int refuse(const ProgramDeclaration& program, const Mistake& mistake);

// "glyphpad (GlyphFeed) 1.1", with its line end.
std::string versionText(const std::string& program);

}  // namespace glyphfeed
