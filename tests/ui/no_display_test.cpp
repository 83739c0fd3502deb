#include <gtest/gtest.h>

#include "no_display.h"
#include "run_process.h"

namespace glyphfeed {

namespace {

struct ReasonCase {
    const char* name;
    const char* platform;
    const char* display;
    const char* waylandDisplay;
    const char* reason;
};

void PrintTo(const ReasonCase& row, std::ostream* out) { *out << row.name; }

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

INSTANTIATE_TEST_SUITE_P(Environments, NoDisplayReason, testing::ValuesIn(kReasonCases),
                         [](const auto& row) { return std::string(row.param.name); });

struct ProgramCase {
    const char* name;
    const char* path;
    const char* line;
};

void PrintTo(const ProgramCase& row, std::ostream* out) { *out << row.name; }

const ProgramCase kProgramCases[] = {
    {"fontpush", FONTPUSH_PATH,
     "fontpush: 无法打开窗口: 没有可用的显示 (DISPLAY 未设置); 不开窗口发送字库请用 fontpush --upload\n"},
    {"glyphpad", GLYPHPAD_PATH, "glyphpad: 无法打开窗口: 没有可用的显示 (DISPLAY 未设置)\n"},
    {"ctlsetup", CTLSETUP_PATH, "ctlsetup: 无法打开窗口: 没有可用的显示 (DISPLAY 未设置)\n"},
};

class WithoutADisplay : public testing::TestWithParam<ProgramCase> {};

// Started over ssh: no display, and Qt left to pick its usual platform, given as Qt's own option too.
TEST_P(WithoutADisplay, AProgramWithAWindowSaysSoInOneLineAndEndsWithStatusTwo)
{
    for (const std::vector<std::string>& qtOptions : {std::vector<std::string>{},
                                                      std::vector<std::string>{"-platform", "xcb"}}) {
        SCOPED_TRACE(qtOptions.empty() ? "default platform" : "-platform xcb");
        std::vector<std::string> args{"-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM", GetParam().path};
        args.insert(args.end(), qtOptions.begin(), qtOptions.end());
        const ProcessResult run = runProcess("/usr/bin/env", args, std::chrono::seconds(10));
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.err, GetParam().line);
        EXPECT_EQ(run.out, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, WithoutADisplay, testing::ValuesIn(kProgramCases),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace

}  // namespace glyphfeed
