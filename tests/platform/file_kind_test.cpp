/*
 * Checks that fileKindAt names what stands at a path, both with a final symbolic link followed and
 * with it examined itself. It also checks that a path with nothing there yields the system's
 * errno, and that every FileKind has a distinct, non-empty name. Each row's Make builds its object
 * inside a fresh ScratchDirectory and returns the path to inspect. When the system refuses to
 * build the object, Make returns an empty string, so the test stops with strerror(errno) instead
 * of checking nothing.
 */
#include "file_kind.h"
#include "scratch_directory.h"
#include "table_rows.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace glyphfeed {

namespace {

// A socket's file stays where it was bound after the socket closes.
std::string boundSocket(const std::string& path)
{
    // A failed socket leaves fd negative, so bound is false and the caller gets an empty path.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copies at most one byte fewer than sun_path holds, so the zeroed address always keeps a
    // terminating zero.
    path.copy(address.sun_path, sizeof address.sun_path - 1);
    // The name ends at the first zero in sun_path, so passing the whole struct's size binds just
    // that name.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return bound ? path : std::string();
}

// Something made at `path` by the test (or another path named instead); returns the path to look at.
using Make = std::function<std::string(const std::string& path)>;

// followed is the kind expected when a final link is followed, and notFollowed the kind of the
// link itself. For anything that is not a link, the two columns agree.
struct KindCase {
    const char* name;
    Make make;
    FileKind followed;
    FileKind notFollowed;
};

std::string regularFile(const std::string& path)
{
    // The temporary stream writes its text and closes at the end of the statement, so the file is
    // complete before its path is returned.
    std::ofstream(path) << "text";
    return path;
}

std::string folder(const std::string& path)
{
    std::filesystem::create_directory(path);
    return path;
}

// The character device row names /dev/null, and its Make ignores the path it is given.
const KindCase kKindCases[] = {
    {"RegularFile", regularFile, FileKind::Regular, FileKind::Regular},
    {"Folder", folder, FileKind::Directory, FileKind::Directory},
    {"Fifo", [](const std::string& path) { return ::mkfifo(path.c_str(), 0600) == 0 ? path : std::string(); },
     FileKind::Fifo, FileKind::Fifo},
    {"Socket", boundSocket, FileKind::Socket, FileKind::Socket},
    {"CharacterDevice", [](const std::string&) { return std::string("/dev/null"); }, FileKind::CharacterDevice,
     FileKind::CharacterDevice},
    {"LinkToAFolder",
     [](const std::string& path) {
         // The target folder is made first, at the path with .target appended, so the link never
         // dangles when it is looked at.
         std::filesystem::create_symlink(folder(path + ".target"), path);
         return path;
     },
     FileKind::Directory, FileKind::SymbolicLink},
    {"LinkToADevice",
     [](const std::string& path) {
         std::filesystem::create_symlink("/dev/null", path);
         return path;
     },
     FileKind::CharacterDevice, FileKind::SymbolicLink},
};

class FileKindAt : public testing::TestWithParam<KindCase> {};

TEST_P(FileKindAt, FollowsALinkOnlyWhenAsked)
{
    const ScratchDirectory dir("file-kind-test");
    // Every row gets a fresh scratch folder and builds its object under the name thing, except the
    // device row.
    const std::string path = GetParam().make(dir.file("thing"));
    ASSERT_FALSE(path.empty()) << std::strerror(errno);

    // The same path is asked about twice, once per Links value, matching the row's two expected
    // columns.
    const auto followed = fileKindAt(path, Links::Followed);
    // The failure is an errno value, so strerror can print it.
    ASSERT_TRUE(followed) << std::strerror(followed.failure());
    EXPECT_EQ(*followed, GetParam().followed);
    const auto notFollowed = fileKindAt(path, Links::NotFollowed);
    ASSERT_TRUE(notFollowed) << std::strerror(notFollowed.failure());
    EXPECT_EQ(*notFollowed, GetParam().notFollowed);
}

INSTANTIATE_TEST_SUITE_P(Paths, FileKindAt, testing::ValuesIn(kKindCases), RowName());

TEST(FileKindAtPath, OfNothingIsTheSystemsError)
{
    const ScratchDirectory dir("file-kind-test");
    // The link is made while nothing exists at missing, so it dangles for the whole test.
    std::filesystem::create_symlink(dir.file("missing"), dir.file("dangling"));
    // A missing name gives ENOENT whether links are followed or not.
    for (const Links links : {Links::Followed, Links::NotFollowed}) {
        SCOPED_TRACE(links == Links::Followed ? "followed" : "not followed");
        const auto missing = fileKindAt(dir.file("missing"), links);
        ASSERT_FALSE(missing);
        EXPECT_EQ(missing.failure(), ENOENT);
    }
    // A link that leads nowhere is there as a link, and nothing when followed.
    EXPECT_EQ(fileKindAt(dir.file("dangling"), Links::Followed).failure(), ENOENT);
    EXPECT_EQ(*fileKindAt(dir.file("dangling"), Links::NotFollowed), FileKind::SymbolicLink);
}

// The user tells the kinds apart by their names.
TEST(FileKindName, IsEachKindsOwn)
{
    // All eight kinds are listed. A repeated name would make the set smaller than the array, and
    // an empty name would show up as an entry in the set.
    const FileKind kinds[] = {FileKind::Regular,  FileKind::Directory, FileKind::CharacterDevice,
                              FileKind::BlockDevice, FileKind::Fifo, FileKind::Socket,
                              FileKind::SymbolicLink, FileKind::Other};
    std::set<std::string> names;
    for (const FileKind kind : kinds)
        names.insert(fileKindName(kind));
    // Equal sizes mean no two kinds share a name.
    EXPECT_EQ(names.size(), std::size(kinds));
    EXPECT_EQ(names.count(""), 0u);
}

}  // namespace

}  // namespace glyphfeed
