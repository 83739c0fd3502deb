#include "scratch_directory.h"
#include "test_files.h"

#include "replace_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <sys/stat.h>


namespace {

const std::vector<std::uint8_t> kNewContent{1, 2, 3, 0, 255};

TEST(ReplaceFile, ReplacesAnExistingFileWholeAndLeavesNoTemporaryFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    writeTextFile(path, std::string(1000, 'x'));
    std::string error;
    ASSERT_TRUE(replaceFile(path, kNewContent, error)) << error;
    EXPECT_EQ(readBytes(path), std::vector<unsigned char>(kNewContent.begin(), kNewContent.end()));
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"hz16.lib"});
}

// The temporary file is private while it is written; the library it becomes is readable by all
// that the umask allows, as any newly made file.
TEST(ReplaceFile, GivesTheFileTheModeOfANewFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    const mode_t oldMask = umask(022);
    std::string error;
    const bool replaced = replaceFile(path, kNewContent, error);
    umask(oldMask);
    ASSERT_TRUE(replaced) << error;
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0644u);
}

// A folder in the way makes the final rename fail after the data was written.
TEST(ReplaceFile, FailedRenameRemovesTheTemporaryFile)
{
    const ScratchDirectory dir("replace-file-test");
    const std::string path = dir.file("hz16.lib");
    std::filesystem::create_directory(path);
    writeTextFile(dir.file("hz16.lib/inside"), "keep");
    std::string error;
    EXPECT_FALSE(replaceFile(path, kNewContent, error));
    EXPECT_NE(error.find("cannot replace it"), std::string::npos) << error;
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"hz16.lib"});
    EXPECT_EQ(readBytes(dir.file("hz16.lib/inside")), std::vector<unsigned char>({'k', 'e', 'e', 'p'}));
}

}  // namespace
