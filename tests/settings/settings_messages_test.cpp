/*
 * Pins the exact text built from a SettingsFailure. The step selects the opening phrase, the file
 * path follows, then the system's reason or, for a file that is not regular, a phrase naming its
 * kind; with no reason the text ends at the path. The defaults text appends one more clause after
 * a semicolon.
 */
#include <cerrno>
#include <gtest/gtest.h>

#include "settings_messages.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

struct MessageCase {
    const char* name;
    SettingsFailure failure;
    const char* text;
};

// The folder-step case expects the message to name this path's parent folder as well as the path
// itself.
constexpr char kFile[] = "/home/li/.config/Taviq/GlyphFeed1.conf";

// generic_category makes message() give the standard strerror wording, which the expected texts
// end with, such as "Is a directory" for EISDIR.
std::error_code systemError(int error)
{
    return {error, std::generic_category()};
}

// A default-constructed error_code counts as no reason; when a FileKind is given, its phrase takes
// the place of the reason.
const MessageCase kMessageCases[] = {
    {"ReadWithTheSystemsReason",
     {kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, systemError(EISDIR)},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: Is a directory"},
    {"ReadWithoutAReason", {kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {}},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf"},
    {"FolderNamesTheFolder",
     {kFile, SettingsFailure::Step::MakeFolder, SettingsFailure::Status::AccessError, systemError(ENOTDIR)},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: 无法创建文件夹 /home/li/.config/Taviq: Not a directory"},
    {"WriteWithTheSystemsReason",
     {kFile, SettingsFailure::Step::Write, SettingsFailure::Status::AccessError, systemError(ENOSPC)},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf: No space left on device"},
    {"WriteWithoutAReason", {kFile, SettingsFailure::Step::Write, SettingsFailure::Status::AccessError, {}},
     "无法写入 /home/li/.config/Taviq/GlyphFeed1.conf"},
    {"FifoIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {}, FileKind::Fifo},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是命名管道 (FIFO), 不是普通文件"},
    {"DeviceIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {}, FileKind::CharacterDevice},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是字符设备, 不是普通文件"},
    {"SocketIsNoRegularFile",
     {kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {}, FileKind::Socket},
     "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是套接字, 不是普通文件"},
};

class SettingsMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(SettingsMessages, SayTheStepTheFileAndTheSystemsReason)
{
    EXPECT_EQ(settingsFailureText(GetParam().failure), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Failures, SettingsMessages, testing::ValuesIn(kMessageCases), RowName());

TEST(SettingsMessages, LoadingThatFailedSaysTheDefaultsStandIn)
{
    // The expected defaults text is the FIFO failure text unchanged with one clause appended, so
    // it must follow any change to the FIFO wording above.
    const SettingsFailure fifo{kFile, SettingsFailure::Step::Read, SettingsFailure::Status::AccessError, {},
                               FileKind::Fifo};
    EXPECT_EQ(defaultsInsteadText(fifo),
              "无法读取 /home/li/.config/Taviq/GlyphFeed1.conf: 是命名管道 (FIFO), 不是普通文件; 使用默认设置");
}

}  // namespace

}  // namespace glyphfeed
