// fontpush's system half on Windows: the font library file read whole or in part, what is not a
// regular file refused, and the words for a port that did not open.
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

// Five bytes are read with limits below, equal to and above the file's size; each read must give
// the first min(limit, 5) bytes, so a limit of 3 gives 1, 2, 3 and a limit of 8 gives all five.
TEST(ReadRegularFile, TakesUpToTheLimitFromTheStart)
{
    const ScratchDirectory folder("fontpush-test");
    const std::string path = folder.file("hz16.lib");
    std::ofstream(path, std::ios::binary) << std::string("\x01\x02\x03\x04\x05", 5);

    for (const std::size_t limit : {std::size_t(3), std::size_t(5), std::size_t(8)}) {
        SCOPED_TRACE(limit);
        std::vector<std::uint8_t> bytes;
        std::string reason;
        ASSERT_TRUE(readRegularFile(path, limit, bytes, reason)) << reason;
        const std::vector<std::uint8_t> expected{1, 2, 3, 4, 5};
        EXPECT_EQ(bytes, std::vector<std::uint8_t>(expected.begin(), expected.begin() + std::min<std::size_t>(limit, 5)));
    }
}

// A folder at the library's path must be refused with the exact reason, while a missing file's
// reason must carry the system's error number, 2 being ERROR_FILE_NOT_FOUND.
TEST(ReadRegularFile, RefusesAFolderAndNamesAMissingFile)
{
    const ScratchDirectory folder("fontpush-test");
    std::filesystem::create_directory(folder.file("hz16.lib"));
    std::vector<std::uint8_t> bytes;
    std::string reason;
    EXPECT_FALSE(readRegularFile(folder.file("hz16.lib"), 16, bytes, reason));
    EXPECT_EQ(reason, "is a directory");

    EXPECT_FALSE(readRegularFile(folder.file("missing.lib"), 16, bytes, reason));
    EXPECT_NE(reason.find("(error 2)"), std::string::npos) << reason;
}

// "NUL" is the Windows null device, which opens but is not a regular file; the expected reason is
// the one for any file that is not regular.
TEST(ReadRegularFile, RefusesADeviceWithoutWaitingOnIt)
{
    std::vector<std::uint8_t> bytes;
    std::string reason;
    EXPECT_FALSE(readRegularFile("NUL", 16, bytes, reason));
    EXPECT_EQ(reason, "is not a regular file");
}

// Only the two not-found errors count as a missing port, and for one of them the advice is empty.
TEST(DeviceError, MissingPortIsKnownAndNeedsNoAdvice)
{
    EXPECT_TRUE(isMissingDevice(ERROR_FILE_NOT_FOUND));
    EXPECT_TRUE(isMissingDevice(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(isMissingDevice(ERROR_ACCESS_DENIED));
    EXPECT_EQ(deviceErrorAdvice("\\\\.\\COM3", ERROR_FILE_NOT_FOUND), "");
}

// Both access denied and sharing violation must give advice naming the port as possibly open
// elsewhere; the phrase may appear anywhere in the advice.
TEST(DeviceError, APortHeldElsewhereIsSaidToBeInUse)
{
    for (const int error : {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION}) {
        SCOPED_TRACE(error);
        const std::string advice = deviceErrorAdvice("\\\\.\\COM3", error);
        EXPECT_NE(advice.find("\\\\.\\COM3 may be open in another program"), std::string::npos) << advice;
    }
}

} // namespace
