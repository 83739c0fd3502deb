// A regular file read on Windows, whole or in part; what is not a regular file, is longer than the
// caller takes, or changes while it is read refused.
#include "read_regular_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace glyphfeed {

namespace {

// For each limit the read keeps the first min(limit, 5) bytes: 3 gives 1, 2, 3, while 5 and 8 both
// give all five, so in the default mode a limit above the file's size is no error.
TEST(ReadRegularFile, TakesUpToTheLimitFromTheStart)
{
    const ScratchDirectory folder("read-file-test");
    const std::string path = folder.file("hz16.lib");
    std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03\x04\x05", 5);

    for (const std::size_t limit : {std::size_t(3), std::size_t(5), std::size_t(8)}) {
        SCOPED_TRACE(limit);
        const auto read = readRegularFile(path, limit);
        ASSERT_TRUE(read) << "error " << read.failure().error;
        const std::vector<std::uint8_t> expected{1, 2, 3, 4, 5};
        // The count is made signed so it can be added to a vector iterator.
        const auto kept = static_cast<std::ptrdiff_t>(std::min<std::size_t>(limit, 5));
        EXPECT_EQ(read->bytes, std::vector<std::uint8_t>(expected.begin(), expected.begin() + kept));
    }
    // With LongerFile::Refused a file longer than the limit fails as TooLarge instead of being
    // cut: five bytes against a limit of 4 are refused, against 5 they are read whole, so a file
    // exactly at the limit fits.
    const auto refused = readRegularFile(path, 4, LongerFile::Refused);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.failure().what, FileReadFailure::What::TooLarge);
    const auto whole = readRegularFile(path, 5, LongerFile::Refused);
    ASSERT_TRUE(whole) << "error " << whole.failure().error;
    EXPECT_EQ(whole->bytes.size(), 5u);
}

TEST(ReadRegularFile, RefusesAFileThatChangesWhileItIsRead)
{
    const ScratchDirectory folder("read-file-test");
    const std::string path = folder.file("hz16.lib");
    std::ofstream(path, std::ios::binary) << std::string(3000, 'a');

    // The last argument runs between the read and the look that follows it; an empty one leaves
    // the file alone, so 3000 bytes under a limit of 4096 come back whole.
    const auto unchanged = readRegularFile(path, 4096, LongerFile::FirstPartRead, [] {});
    ASSERT_TRUE(unchanged) << "error " << unchanged.failure().error;
    EXPECT_EQ(unchanged->bytes.size(), 3000u);

    // A program still writing the file adds to it between the read and the second look.
    const auto grown = readRegularFile(path, 4096, LongerFile::FirstPartRead,
                                       [&path] { std::ofstream(path, std::ios::binary | std::ios::app) << 'b'; });
    // One byte appended in that gap fails the read as Changed, though the 3000 bytes had already
    // been read.
    ASSERT_FALSE(grown);
    EXPECT_EQ(grown.failure().what, FileReadFailure::What::Changed);
}

TEST(ReadRegularFile, RefusesAFolderAndNamesAMissingFile)
{
    const ScratchDirectory folder("read-file-test");
    // A folder under a file's name: the failure carries the kind found there, not only that it was
    // refused.
    std::filesystem::create_directory(folder.file("hz16.lib"));
    const auto folderRead = readRegularFile(folder.file("hz16.lib"), 16);
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.failure().what, FileReadFailure::What::NotRegular);
    EXPECT_EQ(folderRead.failure().kind, FileKind::Directory);

    // A missing file fails at opening, and the failure keeps the system's own code.
    const auto missing = readRegularFile(folder.file("missing.lib"), 16);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().what, FileReadFailure::What::CannotOpen);
    EXPECT_EQ(missing.failure().error, ERROR_FILE_NOT_FOUND);
}

TEST(ReadRegularFile, RefusesADeviceWithoutWaitingOnIt)
{
    // NUL is a character device, refused as NotRegular with its kind instead of being read.
    const auto device = readRegularFile("NUL", 16);
    ASSERT_FALSE(device);
    EXPECT_EQ(device.failure().what, FileReadFailure::What::NotRegular);
    EXPECT_EQ(device.failure().kind, FileKind::CharacterDevice);
}

// Two paths to one file (one with its letters in another case) give the same identity; another file has its own.
TEST(ReadRegularFile, TellsWhichFileItRead)
{
    const ScratchDirectory folder("read-file-test");
    std::ofstream(folder.file("hz16.lib"), std::ios::binary) << "a";
    std::ofstream(folder.file("other.lib"), std::ios::binary) << "a";
    // Windows names ignore case, so HZ16.LIB opens the same file as hz16.lib and must report the
    // same identity.
    const auto file = readRegularFile(folder.file("hz16.lib"), 16);
    const auto again = readRegularFile(folder.file("HZ16.LIB"), 16);
    const auto other = readRegularFile(folder.file("other.lib"), 16);
    ASSERT_TRUE(file && again && other);
    EXPECT_EQ(again->identity, file->identity);
    EXPECT_NE(other->identity, file->identity);
}

} // namespace

}  // namespace glyphfeed
