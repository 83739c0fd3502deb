#include "read_regular_file.h"
#include "scratch_directory.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

using namespace std::chrono_literals;
using What = FileReadFailure::What;

// Longer than any read of a file that does not wait takes.
constexpr auto kHangGuard = 2s;

// A file of `size` bytes that differ from their neighbours (251 is prime), so that a byte out of
// place shows.
std::vector<std::uint8_t> writeBytes(const std::string& path, std::size_t size)
{
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>(i % 251);
    std::ofstream(path, std::ios::binary) << text;
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> firstBytes(const std::vector<std::uint8_t>& bytes, std::size_t count)
{
    return {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min(count, bytes.size()))};
}

// Reads `path` on another thread; a reader left waiting on a FIFO is let go by a writer that comes
// and leaves at once, and the test fails.
Result<FileContent, FileReadFailure> readWithoutWaiting(const std::string& path)
{
    auto read = std::async(std::launch::async, [&] { return readRegularFile(path, 16); });
    if (read.wait_for(kHangGuard) != std::future_status::ready) {
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "waited on " << path;
    }
    return read.get();
}

struct SizeCase {
    const char* name;
    std::size_t fileSize;
    LongerFile longer;
    bool tooLarge;
};

constexpr std::size_t kLimit = 100'000;

const SizeCase kSizeCases[] = {
    {"ShorterIsWhole", kLimit - 1, LongerFile::FirstPartRead, false},
    {"OfTheLimitIsWhole", kLimit, LongerFile::FirstPartRead, false},
    {"LongerGivesItsFirstPart", kLimit + 70'000, LongerFile::FirstPartRead, false},
    {"EmptyIsEmpty", 0, LongerFile::FirstPartRead, false},
    {"ShorterIsWholeWhenLongerIsRefused", kLimit - 1, LongerFile::Refused, false},
    {"OfTheLimitIsWholeWhenLongerIsRefused", kLimit, LongerFile::Refused, false},
    {"LongerByAByteIsRefused", kLimit + 1, LongerFile::Refused, true},
};

class ReadRegularFileSize : public testing::TestWithParam<SizeCase> {};

TEST_P(ReadRegularFileSize, TakesTheFileFromItsStartUpToTheLimit)
{
    const SizeCase& row = GetParam();
    const ScratchDirectory dir("read-file-test");
    const std::string path = dir.file("file");
    const auto bytes = writeBytes(path, row.fileSize);
    const auto read = readRegularFile(path, kLimit, row.longer);
    if (row.tooLarge) {
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().what, What::TooLarge);
        return;
    }
    ASSERT_TRUE(read) << "error " << read.failure().error;
    EXPECT_EQ(read->bytes, firstBytes(bytes, kLimit));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadRegularFileSize, testing::ValuesIn(kSizeCases), RowName());

// A file of the kernel's tells the size 0, yet holds text.
TEST(ReadRegularFile, TakesMoreThanTheSizeSaid)
{
    const auto read = readRegularFile("/proc/self/status", 1 << 20, LongerFile::Refused);
    ASSERT_TRUE(read) << "error " << read.failure().error;
    const std::string text(read->bytes.begin(), read->bytes.end());
    EXPECT_TRUE(text.starts_with("Name:")) << text;
}

// A program that writes the file while it is read: a font or a library half written is refused.
TEST(ReadRegularFile, RefusesAFileThatChangesWhileItIsRead)
{
    const ScratchDirectory dir("read-file-test");
    const std::string path = dir.file("file");
    writeBytes(path, 3000);
    const std::function<void()> grow = [&] { std::ofstream(path, std::ios::binary | std::ios::app).put('x'); };
    for (const LongerFile longer : {LongerFile::FirstPartRead, LongerFile::Refused}) {
        const auto read = readRegularFile(path, kLimit, longer, grow);
        ASSERT_FALSE(read);
        EXPECT_EQ(read.failure().what, What::Changed);
    }
    const auto unchanged = readRegularFile(path, kLimit, LongerFile::Refused, [] {});
    ASSERT_TRUE(unchanged);
    EXPECT_EQ(unchanged->bytes.size(), 3002u);
}

struct RefusedCase {
    const char* name;
    std::function<std::string(const std::string& path)> make;
    What what;
    FileKind kind;  // with NotRegular
    int error;      // with CannotOpen
};

const RefusedCase kRefusedCases[] = {
    {"Missing", [](const std::string& path) { return path; }, What::CannotOpen, FileKind::Other, ENOENT},
    {"Folder",
     [](const std::string& path) {
         std::filesystem::create_directory(path);
         return path;
     },
     What::NotRegular, FileKind::Directory, 0},
    // Nobody writes into it: an open that waited for a writer would never end.
    {"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string(); },
     What::NotRegular, FileKind::Fifo, 0},
    // Read, it would give zeros without end.
    {"LinkToADevice",
     [](const std::string& path) {
         std::filesystem::create_symlink("/dev/zero", path);
         return path;
     },
     What::NotRegular, FileKind::CharacterDevice, 0},
};

class ReadRegularFileRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(ReadRegularFileRefused, SaysWhatStandsThereWithoutWaitingOnIt)
{
    const RefusedCase& row = GetParam();
    const ScratchDirectory dir("read-file-test");
    const std::string path = row.make(dir.file("file"));
    ASSERT_FALSE(path.empty()) << std::strerror(errno);
    const auto read = readWithoutWaiting(path);
    ASSERT_FALSE(read);
    EXPECT_EQ(read.failure().what, row.what);
    EXPECT_EQ(read.failure().kind, row.kind);
    EXPECT_EQ(read.failure().error, row.error);
}

INSTANTIATE_TEST_SUITE_P(Paths, ReadRegularFileRefused, testing::ValuesIn(kRefusedCases), RowName());

// Two paths to one file give the same identity, as the system tells it; another file has its own.
TEST(ReadRegularFile, TellsWhichFileItRead)
{
    const ScratchDirectory dir("read-file-test");
    writeBytes(dir.file("file"), 10);
    writeBytes(dir.file("other"), 10);
    std::filesystem::create_symlink(dir.file("file"), dir.file("link"));
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("file").c_str(), &info), 0);

    const auto file = readRegularFile(dir.file("file"), 16);
    const auto link = readRegularFile(dir.file("link"), 16);
    const auto other = readRegularFile(dir.file("other"), 16);
    ASSERT_TRUE(file && link && other);
    EXPECT_EQ(file->identity, (FileIdentity{info.st_dev, info.st_ino}));
    EXPECT_EQ(link->identity, file->identity);
    EXPECT_NE(other->identity, file->identity);
}

}  // namespace

}  // namespace glyphfeed
