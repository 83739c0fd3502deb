/*
 * Checks how the programs report a display they cannot use. One table calls noDisplayReason with
 * the platform, DISPLAY and WAYLAND_DISPLAY values and expects an exact reason. Two suites start
 * each built program through /usr/bin/env with those variables removed or set. They expect exit
 * status 2 and one line on standard error that starts with the program's name. The first of these
 * also expects nothing on standard output.
 */
#include <gtest/gtest.h>

#include "no_display.h"
#include "run_process.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

// The three middle fields are passed to noDisplayReason in this order, and nullptr stands for a
// variable that is not set.
struct ReasonCase {
    const char* name;
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    const char* reason;
};

// An empty string is expected to give the same reason as an unset one (EmptyIsNone against
// NoneSet). A named X11 or Wayland display appears in the reason. A platform that Qt lacks names
// the plugin instead, even though DISPLAY is set.
const ReasonCase kReasonCases[] = {
    {"NoneSet", nullptr, nullptr, nullptr, "没有可用的显示 (DISPLAY 未设置)"},
    {"EmptyIsNone", "", "", "", "没有可用的显示 (DISPLAY 未设置)"},
    {"X11DisplayNamed", "xcb", ":55", nullptr, "无法连接显示 :55"},
    {"WaylandOnly", nullptr, nullptr, "wayland-0", "无法连接显示 wayland-0"},
    {"PluginQtLacks", "nosuchplatform", ":0", nullptr, "无法使用 Qt 的平台插件 \"nosuchplatform\""},
};

class NoDisplayReason : public testing::TestWithParam<ReasonCase> {};

TEST_P(NoDisplayReason, NamesTheDisplayThatWasTried)
{
    EXPECT_EQ(noDisplayReason(GetParam().platform, GetParam().display, GetParam().waylandDisplay), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayReason, testing::ValuesIn(kReasonCases), RowName());

// line is the whole of standard error, trailing newline included. fontpush's line adds a hint
// after a semicolon, which the unreachable-display test cuts off before comparing.
struct ProgramCase {
    const char* name;
    const char* path;
    const char* line;
};

const ProgramCase kProgramCases[] = {
    {"fontpush", FONTPUSH_PATH,
     "fontpush: 无法打开窗口: 没有可用的显示 (DISPLAY 未设置); 不开窗口发送字库请用 fontpush --upload\n"},
    {"glyphpad", GLYPHPAD_PATH, "glyphpad: 无法打开窗口: 没有可用的显示 (DISPLAY 未设置)\n"},
};

class WithoutADisplay : public testing::TestWithParam<ProgramCase> {};

// Started over ssh: no display, and Qt left to pick its usual platform, given as Qt's own option too.
TEST_P(WithoutADisplay, AProgramWithAWindowSaysSoInOneLineAndEndsWithStatusTwo)
{
    // Runs twice, once with no Qt options and once with -platform xcb on the command line, and
    // expects the same line both times.
    for (const std::vector<std::string>& qtOptions : {std::vector<std::string>{},
                                                      std::vector<std::string>{"-platform", "xcb"}}) {
        SCOPED_TRACE(qtOptions.empty() ? "default platform" : "-platform xcb");
        // Each "-u NAME" makes env drop that variable, so the caller's DISPLAY, WAYLAND_DISPLAY or
        // a forced QT_QPA_PLATFORM cannot reach the program. Options after the path go to the
        // program itself.
        std::vector<std::string> args{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", GetParam().path};
        args.insert(args.end(), qtOptions.begin(), qtOptions.end());
        const ProcessResult run = runProcess("/usr/bin/env", args, std::chrono::seconds(10));
        // If run.finished is false, the assertion ends the test here, so no exit code or output is
        // compared.
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, GetParam().line);
        EXPECT_EQ(run.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WithoutADisplay, testing::ValuesIn(kProgramCases), RowName());

class DisplayThatCannotBeReached : public testing::TestWithParam<ProgramCase> {};

// -display wins over DISPLAY, as Qt takes them: the line names the display Qt tried.
TEST_P(DisplayThatCannotBeReached, IsNamedWhetherGivenByOptionOrEnvironment)
{
    // In the second row DISPLAY is :5998 while the option gives :5999. A line naming :5999
    // therefore shows that the option took precedence.
    const std::string program = GetParam().name;
    const std::string tried = program + ": 无法打开窗口: 无法连接显示 :5999";
    // environment entries go to env before the program path, either "-u NAME" to unset or
    // NAME=value to set. options follow the path.
    const struct {
        const char* name;
        std::vector<std::string> environment;  // for env, before the program
        std::vector<std::string> options;
    } rows[] = {
        {"option alone", {"-u", "DISPLAY"}, {"-display", ":5999"}},
        {"option over environment", {"DISPLAY=:5998"}, {"--display", ":5999"}},
        {"environment alone", {"DISPLAY=:5999"}, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<std::string> args{"-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
        args.insert(args.end(), row.environment.begin(), row.environment.end());
        args.push_back(GetParam().path);
        args.insert(args.end(), row.options.begin(), row.options.end());
        const ProcessResult run = runProcess("/usr/bin/env", args, std::chrono::seconds(10));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        // Only the text before the first ';' or newline is compared, so fontpush's hint and the
        // newline drop out. If neither character is present, find_first_of returns npos and substr
        // keeps the whole string. The full output is printed on failure.
        EXPECT_EQ(run.err.substr(0, run.err.find_first_of(";\n")), tried) << run.err;
    }
}

// Rows are named here by a lambda that returns the program name, not by RowName.
INSTANTIATE_TEST_SUITE_P(Programs, DisplayThatCannotBeReached, testing::ValuesIn(kProgramCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace glyphfeed
