#include <cerrno>
#include <fstream>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "port_failure.h"
#include "port_map.h"
#include "settings_file.h"
#include "scratch_directory.h"
#include "upload_test_support.h"

namespace {

struct PortCase {
    const char* name;
    const char* ports;   // the group [Ports] of the settings file
    int port;
    const char* device;
};

void PrintTo(const PortCase& row, std::ostream* out) { *out << row.name; }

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

TEST(SettingsPortMapStore, StoresAndRemovesALineKeepingTheRest)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\n[Ports]\nCOM1=/dev/ttyUSB0\n");
    ASSERT_TRUE(storeDeviceForPort(3, "/dev/ttyACM1").ok());
    EXPECT_EQ(deviceForPort(3), "/dev/ttyACM1");
    ASSERT_TRUE(storeDeviceForPort(1, "").ok());
    EXPECT_EQ(deviceForPort(1), "/dev/ttyS0");
    EXPECT_EQ(settings.value(QStringLiteral("CardType")), QVariant(QStringLiteral("80")));
    EXPECT_EQ(deviceForPort(3), "/dev/ttyACM1");
}

TEST(SettingsPortMapStore, DamagedFileIsStoredIntoKeepingWhatCouldBeRead)
{
    const IsolatedSettings settings;
    static const char kDamaged[] = "[Ports]\nCOM1=/dev/ttyUSB0\n[Gen\0\xff\n=\n";
    settings.writeFile(QByteArray(kDamaged, sizeof kDamaged - 1));
    ASSERT_TRUE(storeDeviceForPort(2, "/dev/ttyUSB1").ok());
    EXPECT_EQ(deviceForPort(2), "/dev/ttyUSB1");
    EXPECT_EQ(deviceForPort(1), "/dev/ttyUSB0");
}

struct AdviceCase {
    const char* name;
    std::optional<DeviceAccess> access;
    const char* advised;   // a part of the advice
    const char* never;     // what it must not say
};

void PrintTo(const AdviceCase& row, std::ostream* out) { *out << row.name; }

const AdviceCase kAdviceCases[] = {
    {"GroupThatMayOpenIsNamed", DeviceAccess{"ttyUSB0", "root", "dialout", 20, true},
     "member of the group 'dialout', for example: sudo usermod -aG dialout $USER", "only its owner"},
    {"OtherDistributionsGroupIsNamed", DeviceAccess{"ttyUSB0", "root", "uucp", 14, true},
     "sudo usermod -aG uucp $USER", "udev"},
    {"SuperuserGroupIsNeverAdvised", DeviceAccess{"ttyUSB0", "root", "root", 0, true},
     "only its owner 'root' may open /dev/x; a udev rule", "-aG root"},
    {"GroupWithoutAccessIsNotAdvised", DeviceAccess{"ttyUSB0", "root", "dialout", 20, false},
     "only its owner 'root' may open /dev/x", "member of the group 'dialout'"},
    {"UdevRuleNamesTheKernelsDevice", DeviceAccess{"ttyACM3", "lp", "lp", 7, false},
     "SUBSYSTEM==\"tty\", KERNEL==\"ttyACM3\", GROUP=\"dialout\", MODE=\"0660\"", "-aG lp"},
    {"DeviceThatCannotBeExaminedNamesTheUsualGroup", std::nullopt,
     "the group that owns it (usually dialout)", "only its owner"},
};

class UploadPermissionAdvice : public testing::TestWithParam<AdviceCase> {};

TEST_P(UploadPermissionAdvice, NamesAGroupOnlyWhenItsMembersMayOpenTheDevice)
{
    const std::string advice = permissionAdvice("/dev/x", GetParam().access);
    EXPECT_NE(advice.find(GetParam().advised), std::string::npos) << advice;
    EXPECT_EQ(advice.find(GetParam().never), std::string::npos) << advice;
    EXPECT_EQ(advice.find('\n'), advice.size() - 1) << "one line";
}

INSTANTIATE_TEST_SUITE_P(Devices, UploadPermissionAdvice, testing::ValuesIn(kAdviceCases),
                         [](const testing::TestParamInfo<AdviceCase>& info) { return std::string(info.param.name); });

TEST(UploadPortFailure, RefusedPermissionOnADeviceOnlyItsOwnerMayOpenSaysSo)
{
    const ScratchDirectory folder("fontpush-test");
    const std::string device = folder.file("ttyUSB9");
    std::ofstream(device).put('x');
    std::filesystem::permissions(device, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    const std::string link = folder.file("usb-adapter-port0");
    std::filesystem::create_symlink(device, link);
    const struct passwd* me = ::getpwuid(::geteuid());
    ASSERT_NE(me, nullptr);

    const std::string text = describeOpenFailure({link, EACCES}, LinkSettings{}, linkSettingsFilePath());
    EXPECT_NE(text.find(link + ": Permission denied\n"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string("only its owner '") + me->pw_name + "' may open " + link), std::string::npos)
        << text;
    EXPECT_NE(text.find("KERNEL==\"ttyUSB9\""), std::string::npos) << text;
}

TEST(UploadPortFailure, MissingDeviceTellsWhereThePortIsMapped)
{
    const IsolatedSettings settings;
    LinkSettings linkSettings;
    linkSettings.commPort = 3;
    const std::string text = describeOpenFailure({"/dev/ttyS2", ENOENT}, linkSettings, linkSettingsFilePath());
    EXPECT_NE(text.find("/dev/ttyS2: No such file or directory"), std::string::npos) << text;
    EXPECT_NE(text.find("COM3=/dev/ttyUSB0"), std::string::npos) << text;
    EXPECT_NE(text.find(settings.filePath().toStdString()), std::string::npos) << text;
    EXPECT_EQ(text.find("usermod"), std::string::npos) << text;
}

TEST(UploadPortFailure, RefusedSettingsAreNamedWhenNoDeviceWasTried)
{
    LinkSettings linkSettings;
    linkSettings.baudRate = 12345;
    const std::string text = describeOpenFailure({}, linkSettings, linkSettingsFilePath());
    EXPECT_NE(text.find("refused"), std::string::npos) << text;
    EXPECT_NE(text.find("12345"), std::string::npos) << text;
}

}  // namespace
