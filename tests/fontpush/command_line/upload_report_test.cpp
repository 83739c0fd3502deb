#include <gtest/gtest.h>
#include <unistd.h>
#include <sys/stat.h>
#include <grp.h>

#include <cerrno>
#include <fstream>

#include "font_library_image.h"
#include "scratch_directory.h"
#include "serial_devices.h"
#include "upload_report.h"

namespace {

using Outcome = FontLink::Exchange::Outcome;
using Kind = CardOutcome::Kind;

const PlannedLine kCom2{"COM2", {2, "/dev/ttyUSB1"}};
const PlannedLine kNamedDevice{"/dev/ttyACM0", {0, "/dev/ttyACM0"}};

}  // namespace

TEST(StepFailureReason, SaysWhichStepHowItWentAndWhatToCheck)
{
    const LinkSettings cardB3{80, 1, 57600, 3};
    const struct {
        const char* name;
        int blockIndex;
        FontLink::Exchange exchange;
        const char* text;
    } rows[] = {
        {"NoAnswer", 17, {Outcome::NoAnswer, 5, ""},
         "第 18 块 (共 511 块): 5 次尝试都没有应答; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, 波特率是否为 57600, 以及连线"},
        {"WrongAnswer", 0, {Outcome::WrongAnswer, 5, "07J0000NG"},
         "第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"07J0000NG\"; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, "
         "波特率是否为 57600, 以及连线"},
        {"UnprintableAnswer", 0, {Outcome::WrongAnswer, 5, "\x13\n"},
         "第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"\\x13\\x0A\"; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, "
         "波特率是否为 57600, 以及连线"},
        {"ClosingCommand", 511, {Outcome::NoAnswer, 5, ""},
         "结束命令: 5 次尝试都没有应答; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, 波特率是否为 57600, 以及连线"},
        {"PortLost", 200, {Outcome::PortLost, 1, ""}, "第 201 块 (共 511 块): 串口断开了; 请检查连线, 以及串口适配器是否还插着"},
        {"NotSent", 3, {Outcome::NotSent, 5, ""}, "第 4 块 (共 511 块): 帧发不出去; 线路不收数据: 请检查连线和串口的硬件流控"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(stepFailureReason(row.blockIndex, 511, row.exchange, cardB3), row.text);
    }
}

TEST(OpenFailureAdvice, TellsWhatToDoAboutEachFailure)
{
    ScratchDirectory folder("fontpush-report");
    const std::string device = folder.file("tty");
    { std::ofstream(device).put('x'); }
    // A device its group may open (group 1 is never the superuser's), and one only its owner may.
    const std::string shared = folder.file("ttyUSB9");
    { std::ofstream(shared).put('x'); }
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), 1), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0660), 0);
    const struct group* entry = ::getgrgid(1);
    const std::string group = entry ? entry->gr_name : "1";
    ASSERT_EQ(::chown(device.c_str(), static_cast<uid_t>(-1), 0), 0);
    const PlannedLine held{"COM4", {4, device}};
    const PlannedLine sharedLine{"COM5", {5, shared}};
    const std::string settings = "/home/u/.config/Taviq/GlyphFeed1.conf";

    const struct {
        const char* name;
        PlannedLine line;
        FontLink::OpenFailure failure;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    } rows[] = {
        {"PermissionNamesAGroupThatMayOpenIt", sharedLine, {shared, EACCES},
         {"fontpush: COM5: 无法打开 " + shared + ": Permission denied\n",
          "须是用户组 '" + group + "' 的成员, 例如: sudo usermod -aG " + group + " $USER (然后重新登录)\n"},
         {"--map", "只有其所有者"}},
        {"PermissionOfTheSuperusersGroupNamesNoGroup", held, {device, EACCES},
         {"fontpush: COM4: 无法打开 " + device + ": Permission denied\n", "只有其所有者 'root' 能打开 " + device,
          "KERNEL==\"tty\", GROUP=\"dialout\", MODE=\"0660\""},
         {"须是用户组 'root'", "--map"}},
        {"MissingComDeviceShowsTheMap", kCom2, {"/dev/ttyUSB1", ENOENT},
         {"fontpush: COM2: 无法打开 /dev/ttyUSB1: No such file or directory\n",
          "COM2 对应的设备在 " + settings + " 的 [Ports] 组中设定, 例如: fontpush --map COM2=/dev/ttyUSB0\n",
          "fontpush --list-ports"},
         {"usermod"}},
        {"MissingNamedDeviceHasNoMap", kNamedDevice, {"/dev/ttyACM0", ENOENT},
         {"fontpush: 无法打开 /dev/ttyACM0: No such file or directory\n", "fontpush --list-ports"},
         {"--map", "usermod", "/dev/ttyACM0: 无法打开"}},
        {"Busy", kCom2, {"/dev/ttyUSB1", EBUSY}, {"/dev/ttyUSB1 正被其他程序使用\n"}, {"--map", "usermod"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = openFailureAdvice(row.line, row.failure, settings);
        for (const std::string& part : row.has)
            EXPECT_NE(text.find(part), std::string::npos) << text;
        for (const std::string& part : row.hasNot)
            EXPECT_EQ(text.find(part), std::string::npos) << text;
    }
}

TEST(FontFailureReason, TheLibrarysReasonsInChinese)
{
    ScratchDirectory folder("fontpush-report");
    { std::ofstream(folder.file("empty.lib")); }
    const struct {
        std::string path;
        const char* text;
    } rows[] = {
        {folder.file("empty.lib"), "文件为空"},
        {folder.path().string(), "是文件夹"},
        {"/dev/null", "不是普通文件"},
        {folder.file("missing.lib"), "No such file or directory"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        std::string reason;
        ASSERT_FALSE(FontLibraryImage::read(row.path, reason));
        EXPECT_EQ(fontFailureReason(reason), row.text);
    }
}

TEST(ResultLine, OneLinePerCardInTheWindowsWords)
{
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
