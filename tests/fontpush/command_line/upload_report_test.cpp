/*
 * Checks the two report helpers against fixed tables: resultLine turns one planned line and one
 * card's outcome into the printed result line, and exitStatusOf reduces every line's outcomes to
 * one exit status. SCOPED_TRACE labels each row so a failure names it.
 */
#include <gtest/gtest.h>

#include "upload_report.h"

namespace glyphfeed {

namespace {

using Kind = CardOutcome::Kind;

// The label COM2 differs from the device, so both show in the text; kNamedDevice's label is its
// device path, and the expected line shows it only once.
const PlannedLine kCom2{"COM2", {2, "/dev/ttyUSB1"}};
const PlannedLine kNamedDevice{"/dev/ttyACM0", {0, "/dev/ttyACM0"}};

}  // namespace

TEST(ResultLine, OneLinePerCardInTheWindowsWords)
{
    // Stopped rows report the blocks sent (42); NotSent rows carry no count; Succeeded prints no
    // detail.
    const struct {
        PlannedLine line;
        CardOutcome outcome;
        const char* text;
    } rows[] = {
        {kCom2, {7, Kind::Succeeded, 511, ""}, "COM2 /dev/ttyUSB1 卡号 7: 汉字库发送成功!"},
        {kNamedDevice, {0, Kind::Failed, 3, "第 4 块 (共 511 块): 串口断开了"},
         "/dev/ttyACM0 卡号 0: 汉字库发送失败! 第 4 块 (共 511 块): 串口断开了"},
        {kCom2, {1, Kind::PortRefused, 0, "无法打开 /dev/ttyUSB1: Permission denied"},
         "COM2 /dev/ttyUSB1 卡号 1: 汉字库发送失败! 无法打开 /dev/ttyUSB1: Permission denied"},
        {kCom2, {2, Kind::Stopped, 42, ""}, "COM2 /dev/ttyUSB1 卡号 2: 已中断, 已发送 42 块, 未发送结束命令"},
        {kCom2, {3, Kind::NotSent, 0, ""}, "COM2 /dev/ttyUSB1 卡号 3: 已中断, 未发送"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(resultLine(row.line, row.outcome), row.text);
    }
}

TEST(ExitStatus, TheLargestOfTheCardsOutcomes)
{
    const CardOutcome ok{0, Kind::Succeeded, 511, ""};
    const CardOutcome failed{1, Kind::Failed, 3, "x"};
    const CardOutcome refused{2, Kind::PortRefused, 0, "x"};
    const struct {
        const char* name;
        std::vector<std::vector<CardOutcome>> outcomes;
        // Succeeded is 0, Failed 1, PortRefused 3; FailedAndRefused gives 3, neither 1 nor the sum
        // 4.
        int status;
    } rows[] = {
        {"AllSucceeded", {{ok, ok}, {ok}}, 0},
        {"OneFailed", {{ok, failed}, {ok}}, 1},
        {"OnePortRefused", {{ok}, {refused}}, 3},
        {"FailedAndRefused", {{failed}, {refused, refused}}, 3},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(exitStatusOf(row.outcomes), row.status);
    }
}

}  // namespace glyphfeed
