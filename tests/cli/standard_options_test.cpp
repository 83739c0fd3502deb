/*
 * Checks cli::scanStandardOptions and cli::arguments against tables of command lines. Each row's
 * words get a placeholder program name in front to form an argv, which is passed with the row's
 * OptionSyntax, and the result is compared with the row. Under Dashes, any dashed word that is not
 * a known long option is refused. Under DoubleDash, only double-dash words count as options. In
 * both syntaxes a lone "--" ends option scanning, and a lone "-" is an ordinary argument.
 */
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <vector>

#include "command_line.h"

namespace {

using cli::OptionSyntax;
using cli::Request;

// One command line and the request the scan must reach; refused is the word the scan names as
// refused, empty when nothing is.
struct ScanCase {
    const char* name;
    OptionSyntax syntax;
    std::initializer_list<const char*> arguments;  // after the program's name
    Request request;
    const char* refused;
};

// The scan stops at the first option that decides, so an unknown option before --help refuses,
// while one after --help is never looked at; plain words before --version are skipped.
const ScanCase kScanCases[] = {
    {"Nothing", OptionSyntax::Dashes, {}, Request::Run, ""},
    {"ArgumentsOnly", OptionSyntax::Dashes, {"hz16.lib", "-"}, Request::Run, ""},
    {"Help", OptionSyntax::Dashes, {"--help"}, Request::Help, ""},
    {"VersionAfterAnArgument", OptionSyntax::Dashes, {"hz16.lib", "--version"}, Request::Version, ""},
    {"FirstDecidingOptionWins", OptionSyntax::Dashes, {"--help", "--bogus"}, Request::Help, ""},
    {"UnknownBeforeHelpRefuses", OptionSyntax::Dashes, {"--bogus", "--help"}, Request::Refuse, "--bogus"},
    {"SingleDashOption", OptionSyntax::Dashes, {"-h"}, Request::Refuse, "-h"},
    {"QtStyleOption", OptionSyntax::Dashes, {"-platform", "offscreen"}, Request::Refuse, "-platform"},
    {"AbbreviationIsNotKnown", OptionSyntax::Dashes, {"--vers"}, Request::Refuse, "--vers"},
    {"EndOfOptions", OptionSyntax::Dashes, {"--", "--help", "-x"}, Request::Run, ""},
    {"DoubleDashIgnoresSingleDash", OptionSyntax::DoubleDash, {"-x", "/s", "C:\\x\\"}, Request::Run, ""},
    {"DoubleDashRefusesUnknown", OptionSyntax::DoubleDash, {"-x", "--bogus"}, Request::Refuse, "--bogus"},
    {"DoubleDashHelp", OptionSyntax::DoubleDash, {"-x", "--help"}, Request::Help, ""},
    {"DoubleDashEndOfOptions", OptionSyntax::DoubleDash, {"--", "--bogus"}, Request::Run, ""},
};

class StandardOptionsScan : public testing::TestWithParam<ScanCase> {};

}  // namespace

TEST_P(StandardOptionsScan, FindsTheDecidingOption)
{
    const ScanCase& row = GetParam();
    // argv[0] is a placeholder because the rows hold only the words after the program's name,
    // while the scan is given the whole argv.
    std::vector<const char*> argv{"program"};
    argv.insert(argv.end(), row.arguments.begin(), row.arguments.end());

    const cli::StandardOptions options =
        cli::scanStandardOptions(static_cast<int>(argv.size()), argv.data(), row.syntax);

    EXPECT_EQ(options.request, row.request);
    EXPECT_EQ(options.refused, row.refused);
}

// Test names come from each row's name, so every name must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(CommandLines, StandardOptionsScan, testing::ValuesIn(kScanCases),
                         [](const testing::TestParamInfo<ScanCase>& info) { return std::string(info.param.name); });

namespace {

// A command line and the words cli::arguments must keep, in their order.
struct ArgumentsCase {
    const char* name;
    OptionSyntax syntax;
    std::vector<std::string> commandLine;  // after the program's name
    std::vector<std::string> expected;
};

// Under Dashes, options such as --version and -x are dropped. After a lone "--", every later word
// is kept, even another "--". Under DoubleDash, single-dash words are kept and the unknown --bogus
// is dropped.
const ArgumentsCase kArgumentsCases[] = {
    {"None", OptionSyntax::Dashes, {}, {}},
    {"OneFile", OptionSyntax::Dashes, {"/media/usb/hz16.lib"}, {"/media/usb/hz16.lib"}},
    {"OptionsAreNotArguments", OptionSyntax::Dashes, {"--version", "a.lib", "-x"}, {"a.lib"}},
    {"LoneDashIsAnArgument", OptionSyntax::Dashes, {"-"}, {"-"}},
    {"InOrder", OptionSyntax::Dashes, {"b.lib", "a.lib"}, {"b.lib", "a.lib"}},
    {"EverythingAfterEndOfOptions", OptionSyntax::Dashes, {"a.lib", "--", "--help", "-x", "--"}, {"a.lib", "--help", "-x", "--"}},
    {"DoubleDashKeepsSingleDashWords", OptionSyntax::DoubleDash, {"-x", "--bogus", "/s"}, {"-x", "/s"}},
};

class CommandLineArguments : public testing::TestWithParam<ArgumentsCase> {};

}  // namespace

TEST_P(CommandLineArguments, AreTheWordsThatAreNotOptions)
{
    const ArgumentsCase& row = GetParam();
    std::vector<const char*> argv{"program"};
    // The c_str pointers stay valid because the row, which owns the strings, outlives the test
    // body.
    for (const std::string& word : row.commandLine)
        argv.push_back(word.c_str());
    EXPECT_EQ(cli::arguments(static_cast<int>(argv.size()), argv.data(), row.syntax), row.expected);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, CommandLineArguments, testing::ValuesIn(kArgumentsCases),
                         [](const testing::TestParamInfo<ArgumentsCase>& info) { return std::string(info.param.name); });
