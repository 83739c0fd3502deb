#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "glyphfeed_version.h"
#include "option_parser.h"
#include "run_process.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

constexpr std::chrono::milliseconds kDeadline{20000};

struct Program {
    const char* name;
    const char* path;
    bool refusesUnknownOptions;  // ctlsetup ignores them, as an installer may pass its own
};

const Program kPrograms[] = {
    {"fontpush", FONTPUSH_PATH, true},
    {"glyphpad", GLYPHPAD_PATH, true},
    {"ctlsetup", CTLSETUP_PATH, false},
    {"cardsim", CARDSIM_PATH, true},
    {"mkfontlib", MKFONTLIB_PATH, true},
    {"link_bench", LINK_BENCH_PATH, true},
    {"upload_bench", UPLOAD_BENCH_PATH, true},
    {"stall_bench", STALL_BENCH_PATH, true},
};

enum class Ask { Version, Help, ShortHelp, UnknownLongOption, UnknownShortOption };

const char* askName(Ask ask)
{
    switch (ask) {
    case Ask::Version:
        return "Version";
    case Ask::Help:
        return "Help";
    case Ask::ShortHelp:
        return "ShortHelp";
    case Ask::UnknownLongOption:
        return "UnknownLongOption";
    case Ask::UnknownShortOption:
        return "UnknownShortOption";
    }
    return "";
}

const char* askArgument(Ask ask)
{
    switch (ask) {
    case Ask::Version:
        return "--version";
    case Ask::Help:
        return "--help";
    case Ask::ShortHelp:
        return "-h";
    case Ask::UnknownLongOption:
        return "--no-such-option";
    case Ask::UnknownShortOption:
        return "-Z";
    }
    return "";
}

// Runs the program as from a terminal with no screen at all: a program that opened a window would
// fail, unless `platform` names one of Qt's platforms that needs no screen.
ProcessResult runWithoutScreen(const char* path, const std::vector<std::string>& arguments,
                               const char* platform = nullptr, std::chrono::milliseconds deadline = kDeadline)
{
    ProcessPlace place{{"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}, {}, {}};
    if (platform)
        place.set.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    return runProcess(path, arguments, deadline, place);
}

void PrintTo(Ask ask, std::ostream* out) { *out << askName(ask); }

using Case = std::tuple<Program, Ask>;

// Every program with every question, but an unknown option only where it is refused.
std::vector<Case> cases()
{
    std::vector<Case> all;
    for (const Program& program : kPrograms) {
        for (Ask ask : {Ask::Version, Ask::Help, Ask::ShortHelp, Ask::UnknownLongOption, Ask::UnknownShortOption}) {
            if (program.refusesUnknownOptions || ask == Ask::Version || ask == Ask::Help || ask == Ask::ShortHelp)
                all.emplace_back(program, ask);
        }
    }
    return all;
}

class ProgramOptions : public testing::TestWithParam<Case> {};

}  // namespace

TEST_P(ProgramOptions, AnswersBeforeAnyWork)
{
    const auto& [program, ask] = GetParam();
    const ProcessResult run = runWithoutScreen(program.path, {askArgument(ask)});
    SCOPED_TRACE(std::string("stdout: ") + run.out + "\nstderr: " + run.err);

    ASSERT_TRUE(run.finished) << program.name << " did not end by itself";
    const std::string name = program.name;
    switch (ask) {
    case Ask::Version:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, name + " (" + kGlyphFeedName + ") " + kGlyphFeedVersion + "\n");
        EXPECT_EQ(run.err, "");
        break;
    case Ask::Help:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_NE(run.out.find(name), std::string::npos) << "the help does not name the program";
        EXPECT_NE(run.out.find("--version"), std::string::npos) << "the help does not list --version";
        EXPECT_EQ(run.err, "");
        break;
    case Ask::ShortHelp:
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, runWithoutScreen(program.path, {"--help"}).out);
        EXPECT_EQ(run.err, "");
        break;
    case Ask::UnknownLongOption:
    case Ask::UnknownShortOption: {
        Mistake unknown;
        unknown.word = askArgument(ask);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, mistakeLine(name, unknown)) << "not the one line that names the option";
        EXPECT_EQ(run.out, "");
        break;
    }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramOptions,
                         testing::ValuesIn(cases()), [](const testing::TestParamInfo<Case>& row) {
                             return std::string(std::get<0>(row.param).name) + '_' + askName(std::get<1>(row.param));
                         });

// Qt's own options belong to the programs with windows; the others have no Qt to give them to.
TEST(QtOptions, AreLeftToQtByTheProgramsWithWindowsOnly)
{
    const std::vector<std::string> arguments{"-platform", "offscreen", "-reverse", "--version"};
    for (const Program& program : kPrograms) {
        SCOPED_TRACE(program.name);
        const ProcessResult run = runWithoutScreen(program.path, arguments);
        ASSERT_TRUE(run.finished);
        const std::string name = program.name;
        if (name == "fontpush" || name == "glyphpad" || name == "ctlsetup") {
            EXPECT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(run.out, name + " (" + kGlyphFeedName + ") " + kGlyphFeedVersion + "\n");
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_NE(run.err.find("-platform"), std::string::npos) << run.err;
        }
    }
}

// A window opens on the offscreen platform unless Qt is told otherwise: a platform that does not
// exist, given on the command line, ends the program at once only if it reached Qt.
TEST(QtOptions, ReachQtInTheProgramsWithWindows)
{
    constexpr std::chrono::milliseconds kWindowDeadline{5000};
    for (const char* path : {FONTPUSH_PATH, GLYPHPAD_PATH}) {
        SCOPED_TRACE(path);
        const ProcessResult run = runWithoutScreen(path, {"-platform", "nosuchplatform"}, "offscreen", kWindowDeadline);
        ASSERT_TRUE(run.finished) << "the window opened: Qt did not get -platform";
        EXPECT_NE(run.err.find("\"nosuchplatform\""), std::string::npos) << run.err;
    }
}

// ctlsetup ignores what an installer passes, but not all of it: its help names what acts.
TEST(QtOptions, ThatReachCtlsetupAreNamedInItsHelp)
{
    const ProcessResult run = runWithoutScreen(CTLSETUP_PATH, {"--help"});
    ASSERT_TRUE(run.finished);
    for (const char* acting : {"-h", "--version", "-platform", "-display"})
        EXPECT_NE(run.out.find(acting), std::string::npos) << acting << " is not named:\n" << run.out;
}

}  // namespace glyphfeed
