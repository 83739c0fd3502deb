#include <cerrno>
#include <gtest/gtest.h>

#include "settings_messages.h"

namespace glyphfeed {

namespace {

struct MessageCase {
    const char* name;
    SettingsFailure failure;
    const char* text;
};

void PrintTo(const MessageCase& row, std::ostream* out) { *out << row.name; }

constexpr char kFile[] = "/home/li/.config/Taviq/GlyphFeed1.conf";

std::error_code systemError(int error)
{
    return {error, std::generic_category()};
}

const MessageCase kMessageCases[] = {
    {"ReadWithTheSystemsReason",
     {kFile, SettingsFailure::Step::Read, QSettings::AccessError, systemError(EISDIR)},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: Is a directory"},
    {"ReadWithoutAReason", {kFile, SettingsFailure::Step::Read, QSettings::AccessError, {}},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf"},
    {"FolderNamesTheFolder",
     {kFile, SettingsFailure::Step::MakeFolder, QSettings::AccessError, systemError(ENOTDIR)},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: 无法创建文件夹 /home/li/.config/Taviq: Not a directory"},
    {"WriteWithTheSystemsReason",
     {kFile, SettingsFailure::Step::Write, QSettings::AccessError, systemError(ENOSPC)},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: No space left on device"},
    {"WriteWithoutAReason", {kFile, SettingsFailure::Step::Write, QSettings::AccessError, {}},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf"},
    {"FifoIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, QSettings::AccessError, {}, FileKind::Fifo},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是命名管道 (FIFO), 不是普通文件"},
    {"DeviceIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, QSettings::AccessError, {}, FileKind::CharacterDevice},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是字符设备, 不是普通文件"},
    {"SocketIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, QSettings::AccessError, {}, FileKind::Socket},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是套接字, 不是普通文件"},
};

class SettingsMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(SettingsMessages, SayTheStepTheFileAndTheSystemsReason)
{
    EXPECT_EQ(settingsFailureText(GetParam().failure), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsMessages, testing::ValuesIn(kMessageCases),
                         [](const testing::TestParamInfo<MessageCase>& row) { return std::string(row.param.name); });

TEST(SettingsMessages, LoadingThatFailedSaysTheDefaultsStandIn)
{
    const SettingsFailure fifo{kFile, SettingsFailure::Step::Read, QSettings::AccessError, {},
                               FileKind::Fifo};
    EXPECT_EQ(defaultsInsteadText(fifo),
              "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是命名管道 (FIFO), 不是普通文件; 使用默认设置");
}

}  // namespace

}  // namespace glyphfeed
