// fontpush's system half on Windows: the font library file read whole or in part, what is not a
// regular file or changes while it is read refused, and what the error of a port that did not open
// means.
#include "device_error.h"
#include "read_regular_file.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(ReadRegularFile, TakesUpToTheLimitFromTheStart)
{
    const ScratchDirectory folder("fontpush-test");
    const std::string path = folder.file("hz16.lib");
    std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03\x04\x05", 5);

    for (const std::size_t limit : {std::size_t(3), std::size_t(5), std::size_t(8)}) {
        SCOPED_TRACE(limit);
        const auto bytes = readRegularFile(path, limit);
        ASSERT_TRUE(bytes) << "error " << bytes.failure().error;
        const std::vector<std::uint8_t> expected{1, 2, 3, 4, 5};
        EXPECT_EQ(*bytes, std::vector<std::uint8_t>(expected.begin(), expected.begin() + std::min<std::size_t>(limit, 5)));
    }
}

TEST(ReadRegularFile, RefusesAFileThatChangesWhileItIsRead)
{
    const ScratchDirectory folder("fontpush-test");
    const std::string path = folder.file("hz16.lib");
    std::ofstream(path, std::ios::binary) << std::string(3000, 'a');

    const auto unchanged = readRegularFile(path, 4096, [] {});
    ASSERT_TRUE(unchanged) << "error " << unchanged.failure().error;
    EXPECT_EQ(unchanged->size(), 3000u);

    // A program still writing the file adds to it between the read and the second look.
    const auto grown = readRegularFile(path, 4096, [&path] { std::ofstream(path, std::ios::binary | std::ios::app) << 'b'; });
    ASSERT_FALSE(grown);
    EXPECT_EQ(grown.failure().what, FileReadFailure::What::Changed);
}

TEST(ReadRegularFile, RefusesAFolderAndNamesAMissingFile)
{
    const ScratchDirectory folder("fontpush-test");
    std::filesystem::create_directory(folder.file("hz16.lib"));
    const auto folderRead = readRegularFile(folder.file("hz16.lib"), 16);
    ASSERT_FALSE(folderRead);
    EXPECT_EQ(folderRead.failure().what, FileReadFailure::What::NotRegular);
    EXPECT_EQ(folderRead.failure().kind, FileKind::Directory);

    const auto missing = readRegularFile(folder.file("missing.lib"), 16);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure().what, FileReadFailure::What::System);
    EXPECT_EQ(missing.failure().error, ERROR_FILE_NOT_FOUND);
}

TEST(ReadRegularFile, RefusesADeviceWithoutWaitingOnIt)
{
    const auto device = readRegularFile("NUL", 16);
    ASSERT_FALSE(device);
    EXPECT_EQ(device.failure().what, FileReadFailure::What::NotRegular);
    EXPECT_EQ(device.failure().kind, FileKind::Device);
}

TEST(DeviceError, AMissingPortIsMissing)
{
    EXPECT_EQ(classifyDeviceError(ERROR_FILE_NOT_FOUND), DeviceError::Missing);
    EXPECT_EQ(classifyDeviceError(ERROR_PATH_NOT_FOUND), DeviceError::Missing);
}

TEST(DeviceError, APortHeldElsewhereIsBusy)
{
    EXPECT_EQ(classifyDeviceError(ERROR_ACCESS_DENIED), DeviceError::Busy);
    EXPECT_EQ(classifyDeviceError(ERROR_SHARING_VIOLATION), DeviceError::Busy);
    EXPECT_EQ(classifyDeviceError(ERROR_INVALID_PARAMETER), DeviceError::Other);
}

} // namespace
