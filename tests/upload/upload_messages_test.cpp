/*
 * Checks the Chinese wording fontpush gives for each failure of the settings plan, the font
 * library, the port opening and the card exchange. Each is compared with one whole expected
 * string, along with probe texts and permission advice. The openFailureLines and probe tests go
 * beyond fixed values. They create files in a scratch folder, change their group and mode, and
 * expect the text to name whoever that ownership lets open them.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <optional>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "scratch_directory.h"
#include "fontpush_messages.h"
#include "table_rows.h"
#include "upload_messages.h"

namespace glyphfeed {

namespace {

using Parameter = LinkOpenFailure::Parameter;
using Exchange = ExchangeFailure::What;

// Card type 80, rate 57600 and card number 3 reappear in the advice of every card failure row, as
// 'B型卡', '57600' and '3'.
const LinkParameters kCardB3{80, {1, "/dev/ttyS0"}, 57600, 3, 1000, {128, 32, 0}};

// blockIndex is zero-based while the text counts from one. For example, index 17 appears as '第 18
// 块 (共 511 块)', where 511 is kFontBlockCount.
StepFailure blockFailure(int blockIndex, Exchange what, int attempts, std::string answer = {})
{
    return {StepFailure::What::Block, blockIndex, kFontBlockCount, {what, attempts, std::move(answer)}};
}

// Only the setting and its stored value are filled. Passing kUnreadableStoredValue as the value
// replaces the number with the 'too long to read' wording.
PlanFailure invalidStored(PlanFailure::Setting setting, int value)
{
    return {PlanFailure::What::InvalidStoredValue, setting, value, {}, {}, {}};
}

// The kind decides the words after '不是串口'; a character device adds that it is no terminal.
LinkOpenFailure notASerialPort(const char* device, FileKind kind)
{
    return LinkOpenFailure::notASerialPort(device, kind);
}

// Every library row uses the same path, so only what, kind and error decide the wording after the
// path.
LibraryFailure libraryFailure(LibraryFailure::What what, FileKind kind = FileKind::Other, int error = 0)
{
    return {"fonts/hz16.lib", what, kind, error};
}

struct WordsCase {
    const char* name;
    // The text is built in a lambda so that each row's message is produced when its test runs, and
    // rows may call any of the message functions.
    std::function<std::string()> words;
    // The whole text must match, punctuation and spacing included.
    std::string expected;
};

// One row for each kind of failure the plan, the library, the port and the card report.
const WordsCase kWordsCases[] = {
    {"StoredCardType", [] { return planFailureReason(invalidStored(PlanFailure::Setting::CardType, 65)); },
     "保存的设置中的控制卡类型 65 无效, 请用 --card-type 指定"},
    {"StoredRate", [] { return planFailureReason(invalidStored(PlanFailure::Setting::Rate, 19200)); },
     "保存的设置中的波特率 19200 无效, 请用 --rate 指定"},
    {"StoredCardNumber", [] { return planFailureReason(invalidStored(PlanFailure::Setting::CardNumber, 64)); },
     "保存的设置中的卡号 64 无效, 请用 --number 指定"},
    {"StoredPort", [] { return planFailureReason(invalidStored(PlanFailure::Setting::Port, 9)); },
     "保存的设置中的串口号 9 无效, 请用 --port 指定"},
    {"StoredPortTooLong",
     [] { return planFailureReason(invalidStored(PlanFailure::Setting::Port, kUnreadableStoredValue)); },
     "保存的设置中的串口号太长, 无法读出, 请用 --port 指定"},
    {"RelativePathInThePortMap",
     [] { return planFailureReason({PlanFailure::What::InvalidPortMapEntry, {}, 3, {}, {}, "ttyUSB0"}); },
     "保存的设置 [Ports] 中的 COM3=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)"},
    {"SamePortTwice",
     [] {
         // SamePort fills a name and two device strings, and the message shows those three strings
         // in that order.
         return planFailureReason({PlanFailure::What::SamePort, {}, 0, "COM3", "/dev/ttyUSB0", "/dev/ttyUSB0"});
     },
     "COM3 和 /dev/ttyUSB0 是同一个串口 /dev/ttyUSB0"},

    {"LibraryEmpty", [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::Empty)); },
     "找不到汉字库文件! fonts/hz16.lib: 文件为空"},
    {"LibraryIsAFolder",
     [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::NotRegular, FileKind::Directory)); },
     "找不到汉字库文件! fonts/hz16.lib: 是文件夹"},
    {"LibraryIsAFifo",
     [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::NotRegular, FileKind::Fifo)); },
     "找不到汉字库文件! fonts/hz16.lib: 是命名管道 (FIFO), 不是普通文件"},
    {"LibraryIsADevice",
     [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::NotRegular, FileKind::CharacterDevice)); },
     "找不到汉字库文件! fonts/hz16.lib: 是字符设备, 不是普通文件"},
    {"LibraryIsAnotherKind",
     [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::NotRegular, FileKind::Other)); },
     "找不到汉字库文件! fonts/hz16.lib: 是特殊文件, 不是普通文件"},
    {"LibraryChanging", [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::Changing)); },
     "找不到汉字库文件! fonts/hz16.lib: 读取时文件在变化, 可能还在写入; 请等它写完后再发送"},
    {"LibraryProblemBeneathTheMessage",
     [] { return libraryProblem(libraryFailure(LibraryFailure::What::System, FileKind::Other, EACCES)); },
     "fonts/hz16.lib: 权限不够"},
    {"ShortLibraryQuestion", [] { return shortLibraryQuestion("fonts/hz16.lib", 1000); },
     "fonts/hz16.lib 只有 1000 字节, 汉字库应有 523264 字节.\n"
     "照样发送时, 缺少的 522264 字节以零补足, 控制卡中这部分原有的字模会被抹去.\n仍要发送吗?"},
    {"ShortLibraryRefusal", [] { return shortLibraryRefusal("fonts/hz16.lib", 523263); },
     "fonts/hz16.lib 只有 523263 字节, 汉字库应有 523264 字节; 什么也没有发送; 若要照样发送 (缺少的部分补零), 请加 "
     "--allow-short"},
    {"LibraryMissing",
     [] { return libraryFailureReason(libraryFailure(LibraryFailure::What::System, FileKind::Other, ENOENT)); },
     "找不到汉字库文件! fonts/hz16.lib: 没有那个文件或文件夹"},

    {"LinkAlreadyOpen", [] { return openFailureReason(LinkOpenFailure::alreadyOpen()); }, "串口已经打开"},
    {"PortNumber", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::Port, 9)); }, "串口号 9 无效"},
    {"PortWithoutDevice", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::Port, 0)); },
     "没有指定串口设备"},
    {"Rate", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::Rate, 12345)); }, "波特率 12345 无效"},
    {"CardNumber", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::CardNumber, 64)); },
     "卡号 64 无效"},
    {"CardType", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::CardType, 65)); },
     "控制卡类型 65 无效"},
    {"Display", [] { return openFailureReason(LinkOpenFailure::refused(Parameter::Display, 64)); },
     "显示屏的大小或色彩模式不适合控制卡类型 64"},
    {"DeviceRefused", [] { return openFailureReason(LinkOpenFailure::deviceRefused("/dev/ttyUSB0", EACCES)); },
     "无法打开 /dev/ttyUSB0: 权限不够"},
    {"PortIsARegularFile", [] { return openFailureReason(notASerialPort("/tmp/x", FileKind::Regular)); },
     "/tmp/x 不是串口, 是普通文件"},
    {"PortIsAFolder", [] { return openFailureReason(notASerialPort("/tmp", FileKind::Directory)); },
     "/tmp 不是串口, 是文件夹"},
    {"PortIsAFifo", [] { return openFailureReason(notASerialPort("/tmp/x", FileKind::Fifo)); },
     "/tmp/x 不是串口, 是命名管道 (FIFO)"},
    {"PortIsASocket", [] { return openFailureReason(notASerialPort("/tmp/x", FileKind::Socket)); },
     "/tmp/x 不是串口, 是套接字"},
    {"PortIsABlockDevice", [] { return openFailureReason(notASerialPort("/dev/sda", FileKind::BlockDevice)); },
     "/dev/sda 不是串口, 是块设备"},
    {"PortIsACharacterDeviceThatIsNoTerminal",
     [] { return openFailureReason(notASerialPort("/dev/null", FileKind::CharacterDevice)); },
     "/dev/null 不是串口, 是字符设备, 但不是终端"},
    {"PortIsAnotherKind", [] { return openFailureReason(notASerialPort("/tmp/x", FileKind::Other)); },
     "/tmp/x 不是串口, 是特殊文件"},

    {"NoAnswer", [] { return stepFailureReason(blockFailure(17, Exchange::NoAnswer, 5), kCardB3); },
     "第 18 块 (共 511 块): 5 次尝试都没有应答; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, 波特率是否为 57600, 以及连线"},
    {"WrongAnswer", [] { return stepFailureReason(blockFailure(0, Exchange::WrongAnswer, 5, "07J0000NG"), kCardB3); },
     "第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"07J0000NG\"; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, "
     "波特率是否为 57600, 以及连线"},
    {"UnprintableAnswer", [] { return stepFailureReason(blockFailure(0, Exchange::WrongAnswer, 5, "\x13\n"), kCardB3); },
     "第 1 块 (共 511 块): 5 次尝试, 最后的应答为 \"\\x13\\x0A\"; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, "
     "波特率是否为 57600, 以及连线"},
    {"CardAIsNamed", [] { return stepFailureReason(blockFailure(0, Exchange::NoAnswer, 5), LinkParameters{}); },
     "第 1 块 (共 511 块): 5 次尝试都没有应答; 请检查控制卡的卡号是否为 0, 类型是否为A型卡, 波特率是否为 28800, 以及连线"},
    {"ClosingCommand",
     [] {
         // A ClosingCommand failure carries kFontBlockCount as its index and is named as the
         // closing command, not as a block 512.
         return stepFailureReason(
             {StepFailure::What::ClosingCommand, kFontBlockCount, kFontBlockCount, {Exchange::NoAnswer, 5, {}}},
             kCardB3);
     },
     "结束命令: 5 次尝试都没有应答; 请检查控制卡的卡号是否为 3, 类型是否为B型卡, 波特率是否为 57600, 以及连线"},
    {"PortLost", [] { return stepFailureReason(blockFailure(200, Exchange::PortLost, 1), kCardB3); },
     "第 201 块 (共 511 块): 串口断开了; 请检查连线, 以及串口适配器是否还插着"},
    {"PortFailed",
     [] {
         // blockFailure takes no error number, so EIO is set afterwards.
         StepFailure failure = blockFailure(3, Exchange::PortFailed, 1);
         failure.exchange.error = EIO;
         // The expected text uses systemErrorText, so the row matches whatever the platform's
         // wording for EIO is.
         return stepFailureReason(failure, kCardB3);
     },
     "第 4 块 (共 511 块): 读写串口出错：" + systemErrorText(EIO) + "; 请检查连线, 以及串口适配器是否还插着"},
    {"NotSent", [] { return stepFailureReason(blockFailure(3, Exchange::NotSent, 5), kCardB3); },
     "第 4 块 (共 511 块): 帧发不出去; 线路不收数据: 请检查连线和串口的硬件流控"},
    {"Interrupted", [] { return stepFailureReason(blockFailure(9, Exchange::Interrupted, 1), kCardB3); },
     "第 10 块 (共 511 块): 已停止"},
    {"LinkNotOpen", [] { return stepFailureReason(blockFailure(0, Exchange::NotOpen, 0), kCardB3); },
     "第 1 块 (共 511 块): 串口没有打开"},
    {"OutOfRange", [] { return stepFailureReason(blockFailure(0, Exchange::OutOfRange, 0), kCardB3); },
     "第 1 块 (共 511 块): 命令超出控制卡的范围, 没有发送"},

    {"ProbeFree", [] { return probeText({DeviceProbe::State::Free, 0}, "/dev/ttyS0"); }, "可以打开"},
    {"ProbeMissing", [] { return probeText({DeviceProbe::State::Missing, ENOENT}, "/dev/ttyS0"); }, "不存在"},
    {"ProbeBusy", [] { return probeText({DeviceProbe::State::Busy, EBUSY}, "/dev/ttyS0"); }, "正被占用"},
    {"ProbeLeftExclusive", [] { return probeText({DeviceProbe::State::LeftExclusive, EBUSY}, "/dev/ttyS0"); },
     "处于独占状态, 却没有程序锁住它 (fontpush --upload 会说明如何解除)"},
    {"ProbeNotASerialPort",
     [] { return probeText({DeviceProbe::State::NotASerialPort, 0, FileKind::CharacterDevice}, "/dev/null"); },
     "不是串口, 是字符设备, 但不是终端"},
    {"ProbeNotATerminal", [] { return probeText({DeviceProbe::State::Refused, ENOTTY}, "/dev/ttyS0"); }, "不是串口"},
    {"ProbeNoHardware", [] { return probeText({DeviceProbe::State::Refused, EIO}, "/dev/ttyS0"); },
     "打不开: 输入输出错误 (没有串口硬件)"},
    {"ProbeOtherError", [] { return probeText({DeviceProbe::State::Refused, ENXIO}, "/dev/ttyS0"); },
     "打不开: 没有那个设备"},
};

// Each row's name becomes its test's name through RowName.
class UploadWords : public testing::TestWithParam<WordsCase> {};

TEST_P(UploadWords, EachFailureInItsWords)
{
    EXPECT_EQ(GetParam().words(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Failures, UploadWords, testing::ValuesIn(kWordsCases), RowName());

// access is empty for a device that could not be examined. The advised fragment must appear in the
// advice, and the never fragment must not.
struct AdviceCase {
    const char* name;
    std::optional<DeviceAccess> access;
    const char* advised;  // a part of the advice
    const char* never;    // what it must not say
};

// In these rows, the last field of DeviceAccess says whether the group may open the device. A
// group is advised only then, and never for group id 0. Otherwise the advice names the owner and a
// udev rule with the kernel's device name; with no access information, the usual dialout group is
// named.
const AdviceCase kAdviceCases[] = {
    {"GroupThatMayOpenIsNamed", DeviceAccess{"ttyUSB0", "root", "dialout", 20, true},
     "要使用 /dev/x, 须是用户组 'dialout' 的成员, 例如: sudo usermod -aG dialout $USER (然后重新登录)",
     "只有其所有者"},
    {"OtherDistributionsGroupIsNamed", DeviceAccess{"ttyUSB0", "root", "uucp", 14, true},
     "sudo usermod -aG uucp $USER", "udev"},
    {"SuperuserGroupIsNeverAdvised", DeviceAccess{"ttyUSB0", "root", "root", 0, true},
     "只有其所有者 'root' 能打开 /dev/x; 可用 udev 规则", "-aG root"},
    {"GroupWithoutAccessIsNotAdvised", DeviceAccess{"ttyUSB0", "root", "dialout", 20, false},
     "只有其所有者 'root' 能打开 /dev/x", "用户组 'dialout' 的成员"},
    {"UdevRuleNamesTheKernelsDevice", DeviceAccess{"ttyACM3", "lp", "lp", 7, false},
     "SUBSYSTEM==\"tty\", KERNEL==\"ttyACM3\", GROUP=\"dialout\", MODE=\"0660\", 然后 sudo usermod -aG dialout $USER",
     "-aG lp"},
    {"DeviceThatCannotBeExaminedNamesTheUsualGroup", std::nullopt,
     "要使用 /dev/x, 须是拥有它的用户组 (通常是 dialout) 的成员, 例如: sudo usermod -aG dialout $USER",
     "只有其所有者"},
};

class UploadPermissionAdvice : public testing::TestWithParam<AdviceCase> {};

TEST_P(UploadPermissionAdvice, NamesAGroupOnlyWhenItsMembersMayOpenTheDevice)
{
    // The path is always /dev/x, while a udev rule's kernel name comes from the DeviceAccess, as
    // ttyACM3 shows.
    const std::string advice = permissionAdvice("/dev/x", GetParam().access);
    EXPECT_NE(advice.find(GetParam().advised), std::string::npos) << advice;
    EXPECT_EQ(advice.find(GetParam().never), std::string::npos) << advice;
    // The advice must fit on one line.
    EXPECT_EQ(advice.find('\n'), std::string::npos) << "one line";
}

INSTANTIATE_TEST_SUITE_P(Devices, UploadPermissionAdvice, testing::ValuesIn(kAdviceCases), RowName());

// COM2 maps to /dev/ttyUSB1; rows for this line expect the COM name before the message and a --map
// hint where the device is at fault.
const PlannedLine kCom2{"COM2", {2, "/dev/ttyUSB1"}};
// A line named by its own device path has number 0, and its rows expect no --map hint and no
// second mention of the path.
const PlannedLine kNamedDevice{"/dev/ttyACM0", {0, "/dev/ttyACM0"}};

TEST(OpenFailureLines, TellWhatToDoAboutEachFailure)
{
    ScratchDirectory folder("fontpush-words");
    const std::string device = folder.file("tty");
    { std::ofstream(device).put('x'); }
    // A device its group may open (group 1 is never the superuser's), and one only its owner may.
    const std::string shared = folder.file("ttyUSB9");
    { std::ofstream(shared).put('x'); }
    // A uid of -1 leaves the owner as it is and sets only the group, to 1; mode 0660 then lets
    // that group read and write.
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), 1), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0660), 0);
    // The group's name is looked up so the expected advice can quote it; without an entry for gid
    // 1, the number itself is expected.
    const struct group* entry = ::getgrgid(1);
    const std::string group = entry ? entry->gr_name : "1";
    // This file gets the superuser's group 0, so its row must name only the owner and advise no
    // group.
    ASSERT_EQ(::chown(device.c_str(), static_cast<uid_t>(-1), 0), 0);
    // COM4 and COM5 map to the scratch files, so their rows inspect real ownership and mode.
    const PlannedLine held{"COM4", {4, device}};
    const PlannedLine sharedLine{"COM5", {5, shared}};
    // The settings path appears only in the port-map hint of rows whose line is a COM name.
    const std::string settings = "/home/u/.config/Taviq/GlyphFeed1.conf";

    // Each row lists fragments that must all appear in the output, and fragments of which none may
    // appear.
    const struct {
        const char* name;
        PlannedLine line;
        LinkOpenFailure failure;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    } rows[] = {
        {"PermissionNamesAGroupThatMayOpenIt", sharedLine, LinkOpenFailure::deviceRefused(shared, EACCES),
         {"fontpush: COM5: 无法打开 " + shared + ": 权限不够\n",
          "须是用户组 '" + group + "' 的成员, 例如: sudo usermod -aG " + group + " $USER (然后重新登录)\n"},
         {"--map", "只有其所有者"}},
        {"PermissionOfTheSuperusersGroupNamesNoGroup", held, LinkOpenFailure::deviceRefused(device, EACCES),
         {"fontpush: COM4: 无法打开 " + device + ": 权限不够\n", "只有其所有者 'root' 能打开 " + device,
          "KERNEL==\"tty\", GROUP=\"dialout\", MODE=\"0660\""},
         {"须是用户组 'root'", "--map"}},
        {"MissingComDeviceShowsTheMap", kCom2, LinkOpenFailure::deviceRefused("/dev/ttyUSB1", ENOENT),
         {"fontpush: COM2: 无法打开 /dev/ttyUSB1: 没有那个文件或文件夹\n",
          "fontpush: COM2 对应的设备在 " + settings +
              " 的 [Ports] 组中设定, 例如: fontpush --map COM2=/dev/ttyUSB0\n",
          "fontpush: fontpush --list-ports 列出本机的串口\n"},
         {"usermod"}},
        {"MissingNamedDeviceHasNoMap", kNamedDevice, LinkOpenFailure::deviceRefused("/dev/ttyACM0", ENOENT),
         {"fontpush: 无法打开 /dev/ttyACM0: 没有那个文件或文件夹\n", "fontpush --list-ports"},
         {"--map", "usermod", "/dev/ttyACM0: 无法打开"}},
        {"Busy", kCom2, LinkOpenFailure::deviceRefused("/dev/ttyUSB1", EBUSY),
         {"fontpush: /dev/ttyUSB1 正被其他程序使用\n"}, {"--map", "usermod", "独占"}},
        {"LeftExclusiveTellsHowToFreeIt", kCom2, LinkOpenFailure::deviceRefused("/dev/ttyUSB1", EBUSY, true),
         {"fontpush: COM2: 无法打开 /dev/ttyUSB1: 设备或资源正忙\n",
          "fontpush: /dev/ttyUSB1 处于独占状态 (TIOCEXCL), 却没有程序锁住它: 多半是某个程序被强行结束 (如 kill -9) 时留下的\n",
          "fontpush: 最后一个打开着它的程序关闭它时独占状态才解除 (伪终端则在其另一端关闭时); "
          "用 sudo fuser -v /dev/ttyUSB1 查看哪些程序还打开着它, USB 串口适配器拔下再插上即可\n",
          "fontpush: 管理员也可以立即解除: sudo python3 -c 'import os, sys, fcntl, termios; "
          "fcntl.ioctl(os.open(sys.argv[1], os.O_RDWR | os.O_NOCTTY | os.O_NONBLOCK), termios.TIOCNXCL)' /dev/ttyUSB1\n"},
         {"正被其他程序使用", "--map"}},
        {"LeftExclusiveQuotesAnOddPathForTheShell", kNamedDevice,
         LinkOpenFailure::deviceRefused("/tmp/it's a tty", EBUSY, true),
         {"sudo fuser -v '/tmp/it'\\''s a tty' 查看", "termios.TIOCNXCL)' '/tmp/it'\\''s a tty'\n"}, {}},
        {"NotASerialPortPointsToTheComMap", kCom2, notASerialPort("/dev/ttyUSB1", FileKind::Regular),
         {"fontpush: COM2: /dev/ttyUSB1 不是串口, 是普通文件\n",
          "fontpush: COM2 对应的设备在 " + settings + " 的 [Ports] 组中设定, 例如: fontpush --map COM2=/dev/ttyUSB0\n",
          "fontpush: fontpush --list-ports 列出本机的串口\n"},
         {"无法打开", "usermod"}},
        {"NamedDeviceThatIsNoSerialPortHasNoMap", kNamedDevice, notASerialPort("/dev/ttyACM0", FileKind::Fifo),
         {"fontpush: /dev/ttyACM0 不是串口, 是命名管道 (FIFO)\n", "fontpush --list-ports"}, {"--map"}},
        {"RefusedParameterNamesTheLineAndNoDevice", kCom2, LinkOpenFailure::refused(Parameter::Rate, 12345),
         {"fontpush: COM2: 波特率 12345 无效\n"}, {"无法打开", "--map", "usermod", "--list-ports"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string text = openFailureLines(row.line, row.failure, settings);
        for (const std::string& part : row.has)
            EXPECT_NE(text.find(part), std::string::npos) << text;
        for (const std::string& part : row.hasNot)
            EXPECT_EQ(text.find(part), std::string::npos) << text;
    }
}

TEST(OpenFailureLines, ADeviceOnlyItsOwnerMayOpenIsNamedByItsKernelNameInTheUdevRule)
{
    const ScratchDirectory folder("fontpush-words");
    const std::string device = folder.file("ttyUSB9");
    std::ofstream(device).put('x');
    // Only the owner may read and write it, so the advice names the owner rather than a group.
    std::filesystem::permissions(device, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string link = folder.file("usb-adapter-port0");
    // The line's device is a symlink. The udev rule must name the target's name ttyUSB9, while the
    // first line keeps the link's path as it was opened.
    std::filesystem::create_symlink(device, link);
    // The owner to be named is the effective user, who created the file.
    const struct passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);

    const std::string text =
        openFailureLines({"COM1", {1, link}}, LinkOpenFailure::deviceRefused(link, EACCES), "settings.conf");
    EXPECT_NE(text.find("fontpush: COM1: 无法打开 " + link + ": 权限不够\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("只有其所有者 '") + me->pw_name + "' 能打开 " + link), std::string::npos) << text;
    EXPECT_NE(text.find("KERNEL==\"ttyUSB9\""), std::string::npos) << text;
}

TEST(ProbeText, ARefusedPermissionNamesWhoMayOpenTheDevice)
{
    const ScratchDirectory folder("fontpush-words");
    const std::string shared = folder.file("ttyUSB9");
    std::ofstream(shared).put('x');
    ASSERT_EQ(::chown(shared.c_str(), static_cast<uid_t>(-1), 1), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0660), 0);
    const struct group* entry = ::getgrgid(1);
    const std::string group = entry ? entry->gr_name : "1";
    // At 0660 the file's group, gid 1, may open it, so the probe names that group.
    EXPECT_EQ(probeText({DeviceProbe::State::Refused, EACCES}, shared),
              "打不开: 权限不够 (须是用户组 '" + group + "' 的成员)");
    // At 0600 only the owner may open it, and the probe text says so without naming anyone.
    ASSERT_EQ(::chmod(shared.c_str(), 0600), 0);
    EXPECT_EQ(probeText({DeviceProbe::State::Refused, EACCES}, shared), "打不开: 权限不够 (只有其所有者能打开)");
}

}  // namespace

}  // namespace glyphfeed
