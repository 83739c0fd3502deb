/*
 * Checks how the [Ports] group maps COM port numbers to devices. A missing or empty entry gives
 * /dev/ttyS with the port number less one, an entry is returned as written, with surrounding
 * quotes removed, commas kept and relative paths unchanged, and storing one port's line leaves the
 * other lines and values intact, even in a file holding damaged bytes.
 */
#include <gtest/gtest.h>

#include "table_rows.h"
#include "upload_test_support.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

// Stores one port's line through portMapChange; an empty device removes the line, so the port
// falls back to its default.
Status<SettingsFailure> storeDeviceForPort(int port, const std::string& device)
{
    return storeSettings(portMapChange({{port, device}}));
}

struct PortCase {
    const char* name;
    const char* ports;   // the group [Ports] of the settings file
    int port;
    const char* device;
};

// COM8 without an entry gives /dev/ttyS7 even though COM1 is mapped: an entry for one port does
// not affect the default of another.
const PortCase kPortCases[] = {
    {"Com1WithoutEntryIsTtyS0", "", 1, "/dev/ttyS0"},
    {"Com8WithoutEntryIsTtyS7", "COM1=/dev/ttyUSB0\n", 8, "/dev/ttyS7"},
    {"MappedToUsbAdapter", "COM1=/dev/ttyUSB0\n", 1, "/dev/ttyUSB0"},
    {"EachPortItsOwnEntry", "COM1=/dev/ttyUSB0\nCOM3=/dev/ttyACM1\n", 3, "/dev/ttyACM1"},
    {"EmptyEntryIsTheDefault", "COM2=\n", 2, "/dev/ttyS1"},
    {"PathWithACommaUnquoted", "COM1=/dev/serial/by-id/usb-A,B-port0\n", 1, "/dev/serial/by-id/usb-A,B-port0"},
    {"RelativeEntryAsItStandsForTheUploadToRefuse", "COM4=ttyUSB0\n", 4, "ttyUSB0"},
    {"PathWithACommaQuoted", "COM1=\"/dev/serial/by-id/usb-A,B-port0\"\n", 1, "/dev/serial/by-id/usb-A,B-port0"},
};

class SettingsPortMap : public testing::TestWithParam<PortCase> {};

TEST_P(SettingsPortMap, GivesTheDeviceOfEachComPort)
{
    const IsolatedSettings settings;
    settings.writeFile(QByteArray("[General]\nCommPort=1\n[Ports]\n") + GetParam().ports);
    EXPECT_EQ(storedComDevice(GetParam().port), GetParam().device);
}

INSTANTIATE_TEST_SUITE_P(Entries, SettingsPortMap, testing::ValuesIn(kPortCases), RowName());

TEST(SettingsPortMapStore, StoresAndRemovesALineKeepingTheRest)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\n[Ports]\nCOM1=/dev/ttyUSB0\n");
    ASSERT_TRUE(storeDeviceForPort(3, "/dev/ttyACM1").ok());
    EXPECT_EQ(storedComDevice(3), "/dev/ttyACM1");
    ASSERT_TRUE(storeDeviceForPort(1, "").ok());
    EXPECT_EQ(storedComDevice(1), "/dev/ttyS0");
    EXPECT_EQ(settings.value(QStringLiteral("CardType")), QVariant(QStringLiteral("80")));
    EXPECT_EQ(storedComDevice(3), "/dev/ttyACM1");
}

TEST(SettingsPortMapStore, DamagedFileIsStoredIntoKeepingWhatCouldBeRead)
{
    const IsolatedSettings settings;
    static const char kDamaged[] = "[Ports]\nCOM1=/dev/ttyUSB0\n[Gen\0\xff\n=\n";
    // The literal holds a NUL, so the length is taken as sizeof minus the terminator; building the
    // array from the pointer alone would stop at the NUL.
    settings.writeFile(QByteArray(kDamaged, sizeof kDamaged - 1));
    ASSERT_TRUE(storeDeviceForPort(2, "/dev/ttyUSB1").ok());
    EXPECT_EQ(storedComDevice(2), "/dev/ttyUSB1");
    EXPECT_EQ(storedComDevice(1), "/dev/ttyUSB0");
}

}  // namespace

}  // namespace glyphfeed
