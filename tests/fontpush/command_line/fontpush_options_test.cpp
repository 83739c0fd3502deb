/*
 * Tests how fontpush reads its command line into a FontpushCommand: the action it chooses, the
 * file and upload values it keeps, the words it leaves to Qt, and how each refusal is described.
 * parseFontpushCommand builds the command, and describe turns its mistake into the text checked
 * here. cardLimitMistake then checks an accepted upload against stored LinkSettings, refusing the
 * combinations of card type, rate and card number that the rows show the settings dialog cannot
 * choose. Each table runs as a parameterised suite named by RowName.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "fontpush_options.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

using Action = FontpushCommand::Action;

// Puts the program's name in front, so the tables list only the words after it.
FontpushCommand parse(std::initializer_list<const char*> arguments)
{
    std::vector<const char*> argv{"fontpush"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return parseFontpushCommand(static_cast<int>(argv.size()), argv.data());
}

// A command line that must be accepted, with the action chosen and the file, if one is given.
struct ActionCase {
    const char* name;
    std::initializer_list<const char*> arguments;
    Action action;
    const char* file;  // nullptr: none given
};

// A lone file opens the window, and --help wins even after --upload. Words after "--" are files
// even when they start with dashes. Qt's single-dash options and their values are skipped when the
// window is the action.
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
    {"QtOptionsForTheWindow", {"-platform", "offscreen", "hz16.lib", "-reverse"}, Action::Window, "hz16.lib"},
};

// Each row has one fault; the refusal names what is wrong.
struct RefusalCase {
    const char* name;
    std::initializer_list<const char*> arguments;
    // refusalHas is a fragment of the described mistake, so a row checks only the part that names
    // its fault.
    const char* refusalHas;
};

// The refusals cover unknown options (even before --help), missing or invalid values, an option
// given twice, upload-only options without --upload, actions that exclude each other, and extra
// file arguments. For ports, only COM1 to COM8 or a path such as /dev/ttyUSB0 is taken, so the
// bare name ttyUSB0 is refused.
const RefusalCase kRefusals[] = {
    {"UnknownOption", {"--upload", "--speed", "9600"}, "未知选项 --speed"},
    {"SingleDashOption", {"-u"}, "未知选项 -u"},
    {"UnknownBeforeHelp", {"--bogus", "--help"}, "未知选项 --bogus"},
    {"QtOptionWithoutItsValue", {"hz16.lib", "-platform"}, "选项 -platform 需要一个值"},
    {"PortWithoutValue", {"--upload", "--port"}, "选项 --port 需要一个值"},
    {"PortCom9", {"--upload", "--port", "COM9"}, "选项 --port 的值 \"COM9\" 无效: 应为 COM1-COM8 或设备路径"},
    {"PortCom0", {"--upload", "--port", "COM0"}, "\"COM0\" 无效"},
    {"PortCom10", {"--upload", "--port", "COM10"}, "\"COM10\" 无效"},
    {"PortRelativePath", {"--upload", "--port", "ttyUSB0"}, "\"ttyUSB0\" 无效"},
    {"CardTypeC", {"--upload", "--card-type", "C"}, "\"C\" 无效: 应为 A 或 B"},
    {"CardTypeCode", {"--upload", "--card-type", "64"}, "\"64\" 无效"},
    {"RateNotOfTheFive", {"--upload", "--rate", "19200"},
     "选项 --rate 的值 \"19200\" 无效: 应为 9600, 14400, 28800, 38400 或 57600"},
    {"RateEmpty", {"--upload", "--rate="}, "\"\" 无效"},
    {"NumberBeyond63", {"--upload", "--number", "0-64"}, "64 超出 0-63"},
    {"RateTwice", {"--upload", "--rate", "9600", "--rate", "9600"}, "选项 --rate 只能给一次"},
    {"NumberTwice", {"--upload", "--number", "1", "--number", "2"}, "选项 --number 只能给一次"},
    {"TwoFiles", {"--upload", "a.lib", "b.lib"}, "多余的参数 b.lib: 只能给一个文件"},
    {"PortWithoutUpload", {"--port", "COM1"}, "选项 --port 只用于 --upload"},
    {"RateWithListPorts", {"--list-ports", "--rate", "9600"}, "选项 --rate 只用于 --upload"},
    {"UploadAndListPorts", {"--upload", "--list-ports"}, "选项 --list-ports 不能与 --upload 同时使用"},
    {"MapAndUpload", {"--map", "COM1=/dev/ttyS0", "--upload"}, "选项 --upload 不能与 --map 同时使用"},
    {"MapTwice", {"--map", "COM1=/dev/ttyS0", "--map", "COM2=/dev/ttyS1"}, "选项 --map 只能给一次"},
    {"UploadWithValue", {"--upload=yes"}, "选项 --upload 不带值"},
    {"MapWithoutEquals", {"--map", "COM1"}, "\"COM1\" 无效"},
    {"MapCom9", {"--map", "COM9=/dev/ttyS8"}, "\"COM9=/dev/ttyS8\" 无效"},
    {"MapRelativeDevice", {"--map", "COM1=ttyUSB0"}, "\"COM1=ttyUSB0\" 无效"},
    {"ListPortsWithFile", {"--list-ports", "hz16.lib"}, "多余的参数 hz16.lib: --list-ports 不带文件"},
    {"AllowShortWithoutUpload", {"--allow-short", "hz16.lib"}, "选项 --allow-short 只用于 --upload"},
    {"AllowShortTwice", {"--upload", "--allow-short", "--allow-short"}, "选项 --allow-short 只能给一次"},
};

class FontpushAction : public testing::TestWithParam<ActionCase> {};
class FontpushRefusal : public testing::TestWithParam<RefusalCase> {};

}  // namespace

TEST_P(FontpushAction, IsRead)
{
    const FontpushCommand command = parse(GetParam().arguments);
    EXPECT_EQ(command.action, GetParam().action) << describe(command.mistake);
    if (GetParam().file)
        EXPECT_EQ(command.file, std::string(GetParam().file));
    else
        EXPECT_FALSE(command.file);
}

TEST_P(FontpushRefusal, NamesTheFault)
{
    const FontpushCommand command = parse(GetParam().arguments);
    // ASSERT stops the test when the command was accepted, so the fragment is checked only against
    // a real refusal.
    ASSERT_EQ(command.action, Action::Refuse);
    const std::string refusal = describe(command.mistake);
    EXPECT_NE(refusal.find(GetParam().refusalHas), std::string::npos) << refusal;
}

INSTANTIATE_TEST_SUITE_P(CommandLines, FontpushAction, testing::ValuesIn(kActionCases), RowName());
INSTANTIATE_TEST_SUITE_P(CommandLines, FontpushRefusal, testing::ValuesIn(kRefusals), RowName());

TEST(FontpushUploadOptions, EveryValueInBothSpellings)
{
    // --port may repeat, and every port is kept in order, in either the "--port X" or "--port=X"
    // spelling. COM names match in any case, as "com8" shows, and the card type does too, as "b"
    // shows.
    const FontpushCommand command = parse({"--upload", "--port", "COM3", "--port=/dev/ttyUSB0", "--port", "com8",
                                           "--card-type=b", "--rate", "57600", "--number=0-2,7", "--allow-short"});
    ASSERT_EQ(command.action, Action::Upload) << describe(command.mistake);
    EXPECT_TRUE(command.allowShort);
    const UploadRequest& upload = command.upload;
    // A COM port keeps its number and an empty device, while a device path keeps comNumber 0.
    ASSERT_EQ(upload.ports.size(), 3u);
    EXPECT_EQ(upload.ports[0].comNumber, 3);
    EXPECT_EQ(upload.ports[0].device, "");
    EXPECT_EQ(upload.ports[1].comNumber, 0);
    EXPECT_EQ(upload.ports[1].device, "/dev/ttyUSB0");
    EXPECT_EQ(upload.ports[2].comNumber, 8);
    // The expected card type codes are 80 for B and, as the next test shows, 64 for A.
    EXPECT_EQ(upload.cardType, 80);
    EXPECT_EQ(upload.baudRate, 57600);
    EXPECT_EQ(upload.cardNumbers, (std::vector<int>{0, 1, 2, 7}));
}

TEST(FontpushUploadOptions, LeftOutValuesStayUnset)
{
    const FontpushCommand command = parse({"--upload", "--card-type", "A"});
    ASSERT_EQ(command.action, Action::Upload) << describe(command.mistake);
    EXPECT_EQ(command.upload.cardType, 64);
    EXPECT_FALSE(command.allowShort);
    EXPECT_TRUE(command.upload.ports.empty());
    // Port, rate and card numbers that are left out stay unset instead of taking defaults. This
    // lets the card-limit rows below tell given values apart from those taken from the stored
    // settings.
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
        ASSERT_EQ(command.action, Action::MapPort) << describe(command.mistake);
        EXPECT_EQ(command.assignment.comNumber, row.comNumber);
        EXPECT_EQ(command.assignment.device, row.device);
    }
}

TEST(FontpushWindowOptions, LeaveQtsOwnToQt)
{
    const FontpushCommand command = parse({"-platform", "offscreen", "hz16.lib", "--style=fusion", "-reverse"});
    ASSERT_EQ(command.action, Action::Window) << describe(command.mistake);
    // Qt's options keep their order and values, and the file between them is not among them.
    // --style=fusion counts as a Qt option here, although an unknown double-dash option such as
    // --bogus is refused.
    EXPECT_EQ(command.qtOptions, (std::vector<std::string>{"-platform", "offscreen", "--style=fusion", "-reverse"}));
}

namespace {

// What the settings dialog cannot choose is refused; each row names the stored settings it meets.
struct LimitCase {
    // stored holds the settings the dialog saved. mistake is the full described text expected, not
    // a fragment.
    const char* name;
    LinkSettings stored;  // card type, port, rate, card number
    std::initializer_list<const char*> arguments;  // after --upload
    const char* mistake;  // nullptr: within the card's limits
};

// Default LinkSettings; the rows that use them expect a stored card type A.
const LinkSettings kDefaults;

// Card A is refused above 38400 baud, and card B is refused above card number 31, whether the
// type, rate or number comes from the command line or from storage. When one of them is stored,
// the text says so or asks for the matching option. For example, {80, 1, 57600, 0} stores card B
// at 57600, so "--card-type a" alone would upload card A at 57600, and it is refused with a hint
// to give --rate. A stored type of 65, neither A nor B, draws no mistake here.
const LimitCase kLimitCases[] = {
    {"CardAAt57600", kDefaults, {"--card-type", "A", "--rate", "57600"},
     "选项 --rate 的值 \"57600\" 无效: A型卡的波特率最高为 38400"},
    {"RateOf57600ForAStoredCardA", kDefaults, {"--rate", "57600"},
     "选项 --rate 的值 \"57600\" 无效: A型卡的波特率最高为 38400 (控制卡类型取自保存的设置)"},
    {"CardAForAStoredRateOf57600", {80, 1, 57600, 0}, {"--card-type", "a"},
     "选项 --card-type 的值 \"A\" 无效: A型卡的波特率最高为 38400, 保存的波特率为 57600, 请同时用 --rate 指定"},
    {"CardBNumber40", kDefaults, {"--card-type", "B", "--number", "40"},
     "选项 --number 的值 \"40\" 无效: B型卡的卡号为 0-31, 40 超出"},
    {"CardBNumber32InAList", kDefaults, {"--card-type", "B", "--number", "0-3,32-33"},
     "选项 --number 的值 \"0-3,32-33\" 无效: B型卡的卡号为 0-31, 32 超出"},
    {"NumberForAStoredCardB", {80, 1, 28800, 0}, {"--number", "0,40"},
     "选项 --number 的值 \"0,40\" 无效: B型卡的卡号为 0-31, 40 超出 (控制卡类型取自保存的设置)"},
    {"CardBForAStoredNumber40", {64, 1, 28800, 40}, {"--card-type", "B"},
     "选项 --card-type 的值 \"B\" 无效: B型卡的卡号为 0-31, 保存的卡号为 40, 请同时用 --number 指定"},
    {"CardAAtItsFastest", kDefaults, {"--card-type", "A", "--rate", "38400"}, nullptr},
    {"CardBAt57600", kDefaults, {"--card-type", "B", "--rate", "57600"}, nullptr},
    {"CardBNumber31", kDefaults, {"--card-type", "B", "--number", "0-31"}, nullptr},
    {"CardANumber63", {80, 1, 57600, 0}, {"--card-type", "A", "--rate", "9600", "--number", "63"}, nullptr},
    {"OtherRateForAStoredCardAAt57600", {64, 1, 57600, 0}, {"--rate", "38400"}, nullptr},
    {"NumberForAStoredCardBNumber40", {80, 1, 28800, 40}, {"--number", "7"}, nullptr},
    {"StoredCardAAt57600UploadsAsStored", {64, 1, 57600, 0}, {"--port", "COM2"}, nullptr},
    {"StoredCardBNumber40UploadsAsStored", {80, 1, 28800, 40}, {}, nullptr},
    {"InvalidStoredTypeIsLeftToThePlan", {65, 1, 28800, 0}, {"--rate", "57600"}, nullptr},
};

class FontpushCardLimits : public testing::TestWithParam<LimitCase> {};

}  // namespace

TEST_P(FontpushCardLimits, AreThoseOfTheSettingsDialog)
{
    const LimitCase& row = GetParam();
    // --upload goes in front of the row's words, and the program's name in front of everything,
    // because the rows hold only the words after --upload.
    std::vector<const char*> arguments{"--upload"};
    arguments.insert(arguments.end(), row.arguments.begin(), row.arguments.end());
    std::vector<const char*> argv{"fontpush"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    const FontpushCommand command = parseFontpushCommand(static_cast<int>(argv.size()), argv.data());
    // Each row must first parse as an upload; only then are the card limits checked.
    ASSERT_EQ(command.action, Action::Upload) << describe(command.mistake);

    // The limits are checked apart from parsing, so the parser rows above never depend on stored
    // settings.
    const std::optional<Mistake> mistake = cardLimitMistake(command, row.stored);

    // An unexpected acceptance is compared as "(accepted)", so the failure shows that no mistake
    // was found. A mistake-free row streams describe(*mistake) only when the expectation fails, so
    // *mistake is read only when it exists.
    if (row.mistake)
        EXPECT_EQ(mistake ? describe(*mistake) : "(accepted)", row.mistake);
    else
        EXPECT_FALSE(mistake) << describe(*mistake);
}

INSTANTIATE_TEST_SUITE_P(CommandLines, FontpushCardLimits, testing::ValuesIn(kLimitCases), RowName());

}  // namespace glyphfeed
