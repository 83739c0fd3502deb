#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "scratch_directory.h"
#include "upload_plan.h"

namespace {

std::string fakeMap(int comNumber)
{
    return "/dev/mapped" + std::to_string(comNumber);
}

std::optional<UploadPlan> plan(const UploadRequest& request, const LinkSettings& stored, std::string& reason,
                               const std::optional<std::string>& file = std::nullopt)
{
    return planUpload(request, file, stored, &fakeMap, reason);
}

}  // namespace

TEST(UploadPlan, StoredSettingsFillWhatIsNotGiven)
{
    const LinkSettings stored{80, 5, 14400, 7};
    std::string reason;
    const auto result = plan({}, stored, reason);
    ASSERT_TRUE(result) << reason;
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
    request.ports = {{2, {}}, {0, "/dev/ttyACM0"}};
    request.cardType = 64;
    request.baudRate = 38400;
    request.cardNumbers = std::vector<int>{0, 1, 2};
    std::string reason;
    const auto result = plan(request, LinkSettings{80, 5, 14400, 7}, reason, std::string("other.lib"));
    ASSERT_TRUE(result) << reason;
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

    const LinkSettings card = result->settingsFor(2);
    EXPECT_EQ(card.cardType, 64);
    EXPECT_EQ(card.baudRate, 38400);
    EXPECT_EQ(card.cardNumber, 2);
}

TEST(UploadPlan, AnInvalidStoredValueIsRefusedUnlessAnOptionReplacesIt)
{
    const struct {
        const char* name;
        LinkSettings stored;
        UploadRequest replacing;
        const char* reasonHas;
    } rows[] = {
        {"CardType", {65, 1, 28800, 0}, {{}, 80, {}, {}}, "控制卡类型 65 无效, 请用 --card-type"},
        {"Rate", {64, 1, 12345, 0}, {{}, {}, 9600, {}}, "波特率 12345 无效, 请用 --rate"},
        {"CardNumber", {64, 1, 28800, 64}, {{}, {}, {}, std::vector<int>{1}}, "卡号 64 无效, 请用 --number"},
        {"NegativeCardNumber", {64, 1, 28800, -1}, {{}, {}, {}, std::vector<int>{1}}, "卡号 -1 无效"},
        {"Port", {64, 9, 28800, 0}, {{{1, {}}}, {}, {}, {}}, "串口号 9 无效, 请用 --port"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        std::string reason;
        EXPECT_FALSE(plan({}, row.stored, reason));
        EXPECT_NE(reason.find(row.reasonHas), std::string::npos) << reason;
        EXPECT_TRUE(plan(row.replacing, row.stored, reason)) << reason;
    }
}

TEST(UploadPlan, OneDeviceTwiceIsRefused)
{
    ScratchDirectory folder("fontpush-plan");
    const std::string device = folder.file("tty");
    const std::string link = folder.file("link");
    { std::ofstream(device).put('x'); }
    std::filesystem::create_symlink(device, link);

    const struct {
        const char* name;
        std::vector<LinkPort> ports;
        const char* reasonHas;
    } rows[] = {
        {"SameCom", {{1, {}}, {1, {}}}, "COM1 和 COM1 是同一个串口"},
        {"ComAndItsDevice", {{3, {}}, {0, "/dev/mapped3"}}, "COM3 和 /dev/mapped3 是同一个串口"},
        {"LinkAndTarget", {{0, device}, {0, link}}, "是同一个串口"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UploadRequest request;
        request.ports = row.ports;
        std::string reason;
        EXPECT_FALSE(plan(request, LinkSettings{}, reason));
        EXPECT_NE(reason.find(row.reasonHas), std::string::npos) << reason;
    }
}
