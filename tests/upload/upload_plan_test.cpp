/*
 * Tests planUpload, which merges an UploadRequest, an optional font file and StoredLinkSettings
 * into either an UploadPlan or a PlanFailure. The helpers build stored settings whose port map
 * gives every COM number from kFirstComPort to kLastComPort the line "/dev/mappedN". That lets a
 * test tell a COM number resolved through the map from a device named outright. Each test checks
 * either the merged values and lines of a plan, or the kind of refusal with the setting, value and
 * names it reports. Table rows run under SCOPED_TRACE so a failure names its row.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_directory.h"
#include "upload_plan.h"
#include "serial_devices.h"

namespace glyphfeed {

namespace {

// An absolute path per COM number, such as "/dev/mapped5" for 5, so the map passes the device path
// check and each line's device can be matched exactly.
std::string fakeMap(int comNumber)
{
    return "/dev/mapped" + std::to_string(comNumber);
}

// The stored settings with a port map line for every COM number, or the one `line` gives.
StoredLinkSettings storedWith(const LinkSettings& values, std::string (*line)(int comNumber) = &fakeMap)
{
    // The port map is indexed from zero at kFirstComPort: slot com - kFirstComPort, so the first
    // COM number fills slot 0.
    StoredLinkSettings stored{values, {}, std::nullopt};
    for (int com = kFirstComPort; com <= kLastComPort; ++com)
        stored.portMap[static_cast<std::size_t>(com - kFirstComPort)] = line(com);
    return stored;
}

// Plans against the given stored values with the fakeMap port map, and with no font file unless
// one is passed.
Result<UploadPlan, PlanFailure> plan(const UploadRequest& request, const LinkSettings& stored,
                                     const std::optional<std::string>& file = std::nullopt)
{
    return planUpload(request, file, storedWith(stored));
}

}  // namespace

// An empty request takes every value from the stored ones. Card type is 80, and COM5 resolves
// through the map to /dev/mapped5 and is named "COM5". The rate is 14400, and 7 is the only card.
// With no file given, the library is hz16.lib.
TEST(UploadPlan, StoredSettingsFillWhatIsNotGiven)
{
    const LinkSettings stored{80, 5, 14400, 7};
    const auto result = plan({}, stored);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->cardType, 80);
    EXPECT_EQ(result->baudRate, 14400);
    EXPECT_EQ(result->cardNumbers, std::vector<int>{7});
    ASSERT_EQ(result->lines.size(), 1u);
    EXPECT_EQ(result->lines[0].name, "COM5");
    EXPECT_EQ(result->lines[0].port.comNumber, 5);
    EXPECT_EQ(result->lines[0].port.device, "/dev/mapped5");
    EXPECT_EQ(result->fontPath, "hz16.lib");
}

TEST(UploadPlan, GivenValuesOverrideTheStoredOnes)
{
    UploadRequest request;
    // COM 2 with no device goes through the port map, while COM number 0 with a path uses that
    // path as both its line name and its device.
    request.ports = {{2, {}}, {0, "/dev/ttyACM0"}};
    request.cardType = 64;
    request.baudRate = 38400;
    request.cardNumbers = std::vector<int>{0, 1, 2};
    // Every stored value is replaced: the type by 64, the rate by 38400, the single card 7 by
    // three cards, COM5 by the two given lines, and hz16.lib by other.lib.
    const auto result = plan(request, LinkSettings{80, 5, 14400, 7}, std::string("other.lib"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->cardType, 64);
    EXPECT_EQ(result->baudRate, 38400);
    EXPECT_EQ(result->cardNumbers, (std::vector<int>{0, 1, 2}));
    ASSERT_EQ(result->lines.size(), 2u);
    EXPECT_EQ(result->lines[0].name, "COM2");
    EXPECT_EQ(result->lines[0].port.device, "/dev/mapped2");
    EXPECT_EQ(result->lines[1].name, "/dev/ttyACM0");
    EXPECT_EQ(result->lines[1].port.comNumber, 0);
    EXPECT_EQ(result->lines[1].port.device, "/dev/ttyACM0");
    EXPECT_EQ(result->fontPath, "other.lib");

    // The per-card link parameters carry the plan's type and rate together with card number 2.
    const LinkParameters card = result->parametersFor(0, 2);
    EXPECT_EQ(card.cardType, 64);
    EXPECT_EQ(card.baudRate, 38400);
    EXPECT_EQ(card.cardNumber, 2);
}

TEST(UploadPlan, AnInvalidStoredValueIsRefusedUnlessAnOptionReplacesIt)
{
    using Setting = PlanFailure::Setting;
    // Each row stores one invalid value with the other three valid, plus a request that supplies
    // just that setting. For example, stored card type 65 is replaced by 80, stored rate 12345 by
    // 9600, and stored port 9 by COM1. The TooLong rows report kUnreadableStoredValue itself as
    // the value.
    const struct {
        const char* name;
        LinkSettings stored;
        UploadRequest replacing;
        Setting setting;
        int value;
    } rows[] = {
        {"CardType", {65, 1, 28800, 0}, {{}, 80, {}, {}}, Setting::CardType, 65},
        {"Rate", {64, 1, 12345, 0}, {{}, {}, 9600, {}}, Setting::Rate, 12345},
        {"CardNumber", {64, 1, 28800, 64}, {{}, {}, {}, std::vector<int>{1}}, Setting::CardNumber, 64},
        {"NegativeCardNumber", {64, 1, 28800, -1}, {{}, {}, {}, std::vector<int>{1}}, Setting::CardNumber, -1},
        {"Port", {64, 9, 28800, 0}, {{{1, {}}}, {}, {}, {}}, Setting::Port, 9},
        {"CardTypeTooLong", {kUnreadableStoredValue, 1, 28800, 0}, {{}, 80, {}, {}}, Setting::CardType,
         kUnreadableStoredValue},
        {"RateTooLong", {64, 1, kUnreadableStoredValue, 0}, {{}, {}, 9600, {}}, Setting::Rate, kUnreadableStoredValue},
        {"CardNumberTooLong", {64, 1, 28800, kUnreadableStoredValue}, {{}, {}, {}, std::vector<int>{1}},
         Setting::CardNumber, kUnreadableStoredValue},
        {"PortTooLong", {64, kUnreadableStoredValue, 28800, 0}, {{{1, {}}}, {}, {}, {}}, Setting::Port,
         kUnreadableStoredValue},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // With nothing given, the stored value is used and refused, and the refusal names the
        // setting and the exact stored number.
        const auto refused = plan({}, row.stored);
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().what, PlanFailure::What::InvalidStoredValue);
        EXPECT_EQ(refused.failure().setting, row.setting);
        EXPECT_EQ(refused.failure().value, row.value);
        // Once the request supplies the setting, the bad stored value is not used and the plan
        // succeeds, so only values a run uses are checked.
        EXPECT_TRUE(plan(row.replacing, row.stored));
    }
}

// Two lines that reach one device are refused as SamePort, naming both lines as written and the
// device they share.
TEST(UploadPlan, OneDeviceTwiceIsRefused)
{
    ScratchDirectory folder("fontpush-plan");
    const std::string device = folder.file("tty");
    const std::string link = folder.file("link");
    { std::ofstream(device).put('x'); }
    // The file must exist for the link to point at it. The third row then names one device by two
    // paths, and the refusal reports the link, the second line, as the device.
    std::filesystem::create_symlink(device, link);

    const struct {
        const char* name;
        std::vector<LinkPort> ports;
        std::string first;
        std::string second;
        std::string device;
    } rows[] = {
        {"SameCom", {{1, {}}, {1, {}}}, "COM1", "COM1", "/dev/mapped1"},
        {"ComAndItsDevice", {{3, {}}, {0, "/dev/mapped3"}}, "COM3", "/dev/mapped3", "/dev/mapped3"},
        {"LinkAndTarget", {{0, device}, {0, link}}, device, link, link},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UploadRequest request;
        request.ports = row.ports;
        // Default stored settings are enough here, since the given ports replace the stored port.
        const auto refused = plan(request, LinkSettings{});
        ASSERT_FALSE(refused);
        EXPECT_EQ(refused.failure().what, PlanFailure::What::SamePort);
        EXPECT_EQ(refused.failure().firstLine, row.first);
        EXPECT_EQ(refused.failure().secondLine, row.second);
        EXPECT_EQ(refused.failure().device, row.device);
    }
}

TEST(UploadPlan, APortMapLineThatIsNoDevicePathIsRefusedForTheComNumbersTheRunUses)
{
    // Only COM3's line is a relative name, so it fails the device path check while every other
    // line stays valid.
    const auto portMap = [](int comNumber) { return comNumber == 3 ? std::string("ttyUSB0") : fakeMap(comNumber); };
    const StoredLinkSettings mapped = storedWith(LinkSettings{}, portMap);
    const struct {
        const char* name;
        std::vector<LinkPort> ports;
        LinkSettings stored;
        bool refused;
    } rows[] = {
        {"StoredPort", {}, {64, 3, 28800, 0}, true},
        {"GivenPort", {{3, {}}}, {64, 1, 28800, 0}, true},
        {"OtherPort", {{2, {}}}, {64, 3, 28800, 0}, false},
        {"DeviceNamedInstead", {{0, "/dev/ttyUSB0"}}, {64, 3, 28800, 0}, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UploadRequest request;
        request.ports = row.ports;
        // The StoredLinkSettings are built per row, so each row's stored port goes with the same
        // map.
        const auto result = planUpload(request, std::nullopt, {row.stored, mapped.portMap, std::nullopt});
        // A refusal comes only when the run reaches COM3, from the stored port or a given one.
        // COM2, or a device named outright, never reads COM3's line.
        ASSERT_EQ(!result, row.refused);
        if (row.refused) {
            EXPECT_EQ(result.failure().what, PlanFailure::What::InvalidPortMapEntry);
            EXPECT_EQ(result.failure().value, 3);
            EXPECT_EQ(result.failure().device, "ttyUSB0");
        }
    }
}

TEST(UploadPlan, ADevicePathIsAbsoluteAndMoreThanTheRoot)
{
    // A device path starts with "/" and has more after it, and commas inside are kept.
    for (const char* path : {"/dev/ttyUSB0", "/x", "/dev/serial/by-id/usb-A,B-port0"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(isDevicePath(path));
    }
    // Empty, the bare root, relative names and a "~" home prefix are all refused.
    for (const char* path : {"", "/", "ttyUSB0", "./ttyUSB0", "dev/ttyS0", "~/ttyUSB0"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(isDevicePath(path));
    }
}

}  // namespace glyphfeed
