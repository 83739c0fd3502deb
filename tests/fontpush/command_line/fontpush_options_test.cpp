#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fontpush_options.h"

namespace {

using Action = FontpushCommand::Action;

FontpushCommand parse(std::initializer_list<const char*> arguments)
{
    std::vector<const char*> argv{"fontpush"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return parseFontpushCommand(static_cast<int>(argv.size()), argv.data());
}

struct ActionCase {
    const char* name;
    std::initializer_list<const char*> arguments;
    Action action;
    const char* file;  // nullptr: none given
};

const ActionCase kActionCases[] = {
    {"NothingOpensTheWindow", {}, Action::Window, nullptr},
    {"FileForTheWindow", {"fonts/hz16.lib"}, Action::Window, "fonts/hz16.lib"},
    {"Upload", {"--upload"}, Action::Upload, nullptr},
    {"UploadAFile", {"--upload", "other.lib"}, Action::Upload, "other.lib"},
    {"FileBeforeUpload", {"other.lib", "--upload"}, Action::Upload, "other.lib"},
    {"DashFileAfterEndOfOptions", {"--upload", "--", "--odd.lib"}, Action::Upload, "--odd.lib"},
    {"ListPorts", {"--list-ports"}, Action::ListPorts, nullptr},
    {"Map", {"--map", "COM2=/dev/ttyUSB1"}, Action::MapPort, nullptr},
    {"Help", {"--help"}, Action::Help, nullptr},
    {"HelpAfterUpload", {"--upload", "--help"}, Action::Help, nullptr},
    {"Version", {"--version"}, Action::Version, nullptr},
};

// Each row has one fault; the refusal names what is wrong.
struct RefusalCase {
    const char* name;
    std::initializer_list<const char*> arguments;
    const char* refusalHas;
};

const RefusalCase kRefusals[] = {
    {"UnknownOption", {"--upload", "--speed", "9600"}, "未知选项 --speed"},
    {"SingleDashOption", {"-u"}, "未知选项 -u"},
    {"UnknownBeforeHelp", {"--bogus", "--help"}, "未知选项 --bogus"},
    {"PortWithoutValue", {"--upload", "--port"}, "--port 需要一个值"},
    {"PortCom9", {"--upload", "--port", "COM9"}, "\"COM9\" 无效"},
    {"PortCom0", {"--upload", "--port", "COM0"}, "\"COM0\" 无效"},
    {"PortRelativePath", {"--upload", "--port", "ttyUSB0"}, "\"ttyUSB0\" 无效"},
    {"CardTypeC", {"--upload", "--card-type", "C"}, "\"C\" 无效: 应为 A 或 B"},
    {"CardTypeCode", {"--upload", "--card-type", "64"}, "\"64\" 无效"},
    {"RateNotOfTheFive", {"--upload", "--rate", "19200"}, "\"19200\" 无效"},
    {"RateEmpty", {"--upload", "--rate="}, "\"\" 无效"},
    {"NumberBeyond63", {"--upload", "--number", "0-64"}, "64 超出 0-63"},
    {"RateTwice", {"--upload", "--rate", "9600", "--rate", "9600"}, "--rate 只能给一次"},
    {"NumberTwice", {"--upload", "--number", "1", "--number", "2"}, "--number 只能给一次"},
    {"TwoFiles", {"--upload", "a.lib", "b.lib"}, "只能给一个文件, 多了 b.lib"},
    {"PortWithoutUpload", {"--port", "COM1"}, "--port 只用于 --upload"},
    {"RateWithListPorts", {"--list-ports", "--rate", "9600"}, "--rate 只用于 --upload"},
    {"UploadAndListPorts", {"--upload", "--list-ports"}, "--list-ports 不能与 --upload 同时使用"},
    {"MapAndUpload", {"--map", "COM1=/dev/ttyS0", "--upload"}, "--upload 不能与 --map 同时使用"},
    {"MapTwice", {"--map", "COM1=/dev/ttyS0", "--map", "COM2=/dev/ttyS1"}, "--map 只能给一次"},
    {"UploadWithValue", {"--upload=yes"}, "--upload 不带值"},
    {"MapWithoutEquals", {"--map", "COM1"}, "\"COM1\" 无效"},
    {"MapCom9", {"--map", "COM9=/dev/ttyS8"}, "\"COM9=/dev/ttyS8\" 无效"},
    {"MapRelativeDevice", {"--map", "COM1=ttyUSB0"}, "\"COM1=ttyUSB0\" 无效"},
    {"ListPortsWithFile", {"--list-ports", "hz16.lib"}, "--list-ports 不带文件"},
};

class FontpushAction : public testing::TestWithParam<ActionCase> {};
class FontpushRefusal : public testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(FontpushAction, IsRead)
{
    const FontpushCommand command = parse(GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action) << command.refusal;
    if (GetParam().file)
        EXPECT_EQ(command.file, std::string(GetParam().file));
    else
        EXPECT_FALSE(command.file);
}

TEST_P(FontpushRefusal, NamesTheFault)
{
    const FontpushCommand command = parse(GetParam().arguments);
    ASSERT_EQ(command.action, Action::Refuse);
    EXPECT_NE(command.refusal.find(GetParam().refusalHas), std::string::npos) << command.refusal;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, FontpushAction, testing::ValuesIn(kActionCases),
                         [](const testing::TestParamInfo<ActionCase>& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(CommandLines, FontpushRefusal, testing::ValuesIn(kRefusals),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST(FontpushUploadOptions, EveryValueInBothSpellings)
{
    const FontpushCommand command = parse({"--upload", "--port", "COM3", "--port=/dev/ttyUSB0", "--port", "com8",
                                           "--card-type=b", "--rate", "57600", "--number=0-2,7"});
    ASSERT_EQ(command.action, Action::Upload) << command.refusal;
    const UploadRequest& upload = command.upload;
    ASSERT_EQ(upload.ports.size(), 3u);
    EXPECT_EQ(upload.ports[0].comNumber, 3);
    EXPECT_EQ(upload.ports[0].device, "");
    EXPECT_EQ(upload.ports[1].comNumber, 0);
    EXPECT_EQ(upload.ports[1].device, "/dev/ttyUSB0");
    EXPECT_EQ(upload.ports[2].comNumber, 8);
    EXPECT_EQ(upload.cardType, 80);
    EXPECT_EQ(upload.baudRate, 57600);
    EXPECT_EQ(upload.cardNumbers, (std::vector<int>{0, 1, 2, 7}));
}

TEST(FontpushUploadOptions, LeftOutValuesStayUnset)
{
    const FontpushCommand command = parse({"--upload", "--card-type", "A"});
    ASSERT_EQ(command.action, Action::Upload) << command.refusal;
    EXPECT_EQ(command.upload.cardType, 64);
    EXPECT_TRUE(command.upload.ports.empty());
    EXPECT_FALSE(command.upload.baudRate);
    EXPECT_FALSE(command.upload.cardNumbers);
}

TEST(FontpushMapOption, TakesThePortAndTheDevice)
{
    const struct {
        const char* value;
        int comNumber;
        const char* device;
    } rows[] = {
        {"COM2=/dev/ttyUSB1", 2, "/dev/ttyUSB1"},
        {"com8=/dev/serial/by-id/usb-FTDI_A1=B2-if00", 8, "/dev/serial/by-id/usb-FTDI_A1=B2-if00"},
        {"COM1=", 1, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const FontpushCommand command = parse({"--map", row.value});
        ASSERT_EQ(command.action, Action::MapPort) << command.refusal;
        EXPECT_EQ(command.assignment.comNumber, row.comNumber);
        EXPECT_EQ(command.assignment.device, row.device);
    }
}
