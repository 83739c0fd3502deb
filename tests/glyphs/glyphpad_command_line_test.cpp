/*
 * Runs readGlyphpadCommandLine on table rows of arguments and checks what it decides: the exit
 * status when the program should end, the library file it names, the options handed on to Qt, and
 * what reaches standard error. Standard output is captured and discarded.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "glyphpad_options.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

constexpr int kRuns = -1;   // no exit status: the editor runs

// errorStart is compared as a prefix only, so a row fixes the start of the message and not its
// whole text.
struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;   // after the program's name
    int exitStatus;
    const char* library;      // null when none is named
    const char* errorStart;   // the start of what goes to standard error
    std::vector<std::string> qtOptions = {};
};

const CommandLineCase kCases[] = {
    {"Nothing", {}, kRuns, nullptr, ""},
    {"OneFile", {"/media/usb/hz16.lib"}, kRuns, "/media/usb/hz16.lib", ""},
    {"AFileThatLooksLikeAnOptionAfterEndOfOptions", {"--", "-old.lib"}, kRuns, "-old.lib", ""},
    {"TwoFilesAreRefused", {"a.lib", "b.lib"}, 2, nullptr,
     "glyphpad: 多余的参数 b.lib: 只能给一个文件; 请用 glyphpad --help 查看用法\n"},
    {"HelpBeforeASecondFile", {"a.lib", "--help", "b.lib"}, 0, nullptr, ""},
    {"UnknownOption", {"a.lib", "--bogus"}, 2, nullptr, "glyphpad: 未知选项 --bogus; 请用 glyphpad --help 查看用法\n"},
    {"QtsOptionsAreForQt", {"-platform", "offscreen", "a.lib", "-style=fusion"}, kRuns, "a.lib", "",
     {"-platform", "offscreen", "-style=fusion"}},
    {"QtsOptionsAfterEndOfOptionsAreFiles", {"--", "-reverse"}, kRuns, "-reverse", ""},
};

class GlyphpadOptions : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(GlyphpadOptions, NamesTheLibraryOrEndsTheProgram)
{
    const CommandLineCase& row = GetParam();
    // argv[0] is the program's name, as on a real command line; words must outlive argv, whose
    // pointers point into its strings.
    std::vector<std::string> words{"glyphpad"};
    words.insert(words.end(), row.arguments.begin(), row.arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());

    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const GlyphpadCommandLine commandLine = readGlyphpadCommandLine(static_cast<int>(argv.size()), argv.data());
    const std::string error = ::testing::internal::GetCapturedStderr();
    ::testing::internal::GetCapturedStdout();

    // An absent exitStatus maps to kRuns, so a single integer comparison covers both outcomes.
    EXPECT_EQ(commandLine.exitStatus.value_or(kRuns), row.exitStatus);
    EXPECT_EQ(commandLine.library, row.library ? std::optional<std::string>(row.library) : std::nullopt);
    EXPECT_EQ(error.substr(0, std::string(row.errorStart).size()), row.errorStart);
    EXPECT_EQ(commandLine.qtOptions, row.qtOptions);
    // When the editor runs or the program ends with status 0, nothing at all may reach standard
    // error.
    if (row.exitStatus <= 0) {
        EXPECT_EQ(error, "");
    }
}

INSTANTIATE_TEST_SUITE_P(CommandLines, GlyphpadOptions, ::testing::ValuesIn(kCases), RowName());

}  // namespace

}  // namespace glyphfeed
