/*
 * Checks how a COM number resolves to a Linux device through the [Ports] group of the settings
 * file, and the texts describeOpenFailure builds when a port cannot be opened. The port rows each
 * write a whole settings file and compare deviceForPort with the expected path. The failure tests
 * pass a device and an errno, or nothing, together with link settings. They then look for parts of
 * the message rather than the whole text.
 */
#include <cerrno>
#include <fstream>
#include <grp.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "port_failure.h"
#include "port_map.h"
#include "scratch_directory.h"
#include "uploader_test_support.h"

namespace {

struct PortCase {
    const char* name;
    const char* ports;   // the group [Ports] of the settings file
    int port;
    const char* device;
};

// Lets gtest print a row by its name instead of its bytes.
void PrintTo(const PortCase& row, std::ostream* out) { *out << row.name; }

// With no entry, or an empty one, COM n is /dev/ttyS(n-1), so COM1 gives ttyS0 and COM8 gives
// ttyS7. A comma in a path survives whether the value is quoted or not.
const PortCase kPortCases[] = {
    {"Com1WithoutEntryIsTtyS0", "", 1, "/dev/ttyS0"},
    {"Com8WithoutEntryIsTtyS7", "COM1=/dev/ttyUSB0\n", 8, "/dev/ttyS7"},
    {"MappedToUsbAdapter", "COM1=/dev/ttyUSB0\n", 1, "/dev/ttyUSB0"},
    {"EachPortItsOwnEntry", "COM1=/dev/ttyUSB0\nCOM3=/dev/ttyACM1\n", 3, "/dev/ttyACM1"},
    {"EmptyEntryIsTheDefault", "COM2=\n", 2, "/dev/ttyS1"},
    {"PathWithACommaUnquoted", "COM1=/dev/serial/by-id/usb-A,B-port0\n", 1, "/dev/serial/by-id/usb-A,B-port0"},
    {"PathWithACommaQuoted", "COM1=\"/dev/serial/by-id/usb-A,B-port0\"\n", 1, "/dev/serial/by-id/usb-A,B-port0"},
};

class SettingsPortMap : public testing::TestWithParam<PortCase> {};

TEST_P(SettingsPortMap, GivesTheDeviceOfEachComPort)
{
    const IsolatedSettings settings;
    settings.writeFile(QByteArray("[General]\nCommPort=1\n[Ports]\n") + GetParam().ports);
    EXPECT_EQ(deviceForPort(GetParam().port), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsPortMap, testing::ValuesIn(kPortCases),
                         [](const testing::TestParamInfo<PortCase>& info) { return std::string(info.param.name); });

// The message for EACCES names the device with the errno text and the group given by getgid for
// the test's process.
TEST(UploadPortFailure, RefusedPermissionNamesTheGroupThatOwnsTheDevice)
{
    const ScratchDirectory folder("fontpush-test");
    const std::string device = folder.file("ttyUSB9");
    std::ofstream(device).put('x');
    const struct group* own = ::getgrgid(::getgid());
    ASSERT_NE(own, nullptr);

    const std::string text = describeOpenFailure({device, EACCES}, LinkSettings{});
    EXPECT_NE(text.find(device + ": Permission denied"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("group '") + own->gr_name + "'"), std::string::npos) << text;
}

// For ENOENT on COM3, the message shows a COM3= map line to add and the settings file path, and it
// does not mention usermod.
TEST(UploadPortFailure, MissingDeviceTellsWhereThePortIsMapped)
{
    const IsolatedSettings settings;
    LinkSettings linkSettings;
    linkSettings.commPort = 3;
    const std::string text = describeOpenFailure({"/dev/ttyS2", ENOENT}, linkSettings);
    EXPECT_NE(text.find("/dev/ttyS2: No such file or directory"), std::string::npos) << text;
    EXPECT_NE(text.find("COM3=/dev/ttyUSB0"), std::string::npos) << text;
    EXPECT_NE(text.find(settings.filePath().toStdString()), std::string::npos) << text;
    EXPECT_EQ(text.find("usermod"), std::string::npos) << text;
}

// An empty failure means no device was tried, so the text says the settings were refused and
// quotes the rate 12345.
TEST(UploadPortFailure, RefusedSettingsAreNamedWhenNoDeviceWasTried)
{
    LinkSettings linkSettings;
    linkSettings.baudRate = 12345;
    const std::string text = describeOpenFailure({}, linkSettings);
    EXPECT_NE(text.find("refused"), std::string::npos) << text;
    EXPECT_NE(text.find("12345"), std::string::npos) << text;
}

}  // namespace
