// What stands at a path on Windows: a file, a folder, a device; the system's error where nothing is.
#include "file_kind.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace glyphfeed {

namespace {

TEST(FileKindAt, TellsAFileAFolderAndADevice)
{
    const ScratchDirectory folder("file-kind-test");
    std::ofstream(folder.file("plain")) << "text";
    const struct {
        std::string path;
        FileKind kind;
    } rows[] = {{folder.file("plain"), FileKind::Regular},
                {folder.path().string(), FileKind::Directory},
                {"NUL", FileKind::CharacterDevice}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const auto kind = fileKindAt(row.path, Links::Followed);
        ASSERT_TRUE(kind) << "error " << kind.failure();
        EXPECT_EQ(*kind, row.kind);
    }
}

TEST(FileKindAt, OfNothingIsTheSystemsError)
{
    const ScratchDirectory folder("file-kind-test");
    const auto missing = fileKindAt(folder.file("missing"), Links::Followed);
    ASSERT_FALSE(missing);
    EXPECT_EQ(missing.failure(), ERROR_FILE_NOT_FOUND);
}

} // namespace

}  // namespace glyphfeed
