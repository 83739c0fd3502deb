/*
 * Tests FontLibraryFile, which reads and writes 32-byte glyph slots at byte offsets in a library
 * file. That file is hz16.lib in the working directory unless a path is given. Reads past the end
 * give zeros, and writes past it pad with zeros. A missing, read-only, unreadable, folder or
 * device file must give a failure naming the step, the file and the errno or kind. A failed write
 * must change nothing. Each test runs in a fresh scratch directory with permission overrides
 * dropped, so read-only means read-only even for root.
 */
#include <cerrno>
#include <gtest/gtest.h>

#include "font_file_fixture.h"
#include "font_library_file.h"
#include "scratch_directory.h"
#include "table_rows.h"

namespace glyphfeed {

using Step = GlyphFileFailure::Step;
using namespace glyph_fixtures;

namespace {

constexpr char kName[] = "hz16.lib";

GlyphSlotBytes slotOf(const Bytes& bytes, std::size_t offset)
{
    GlyphSlotBytes slot{};
    // The caller keeps offset + 32 within bytes.
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), slot.size(), slot.begin());
    return slot;
}

Bytes asBytes(const GlyphSlotBytes& slot) { return Bytes(slot.begin(), slot.end()); }

class FontLibraryFileTest : public ::testing::Test {
protected:
    // Members are built in order: the scratch directory, then the working directory moved into it,
    // then the dropped overrides, and last the library, whose default file therefore lies in the
    // scratch directory. They are torn down in reverse.
    ScratchDirectory directory_{"glyphs-test"};
    WorkingDirectoryScope inDirectory_{directory_.path()};
    OrdinaryUserPermissions permissions_;
    FontLibraryFile library_;
};

TEST_F(FontLibraryFileTest, ReadsTheSlotAtItsOffsetInTheCurrentDirectory)
{
    const Bytes content = patternBytes(4096);
    writeFile(kName, content);
    // 0 and 4064 are the first and last full slots of the 4096 bytes; 2080 is slot 65.
    for (long offset : {0L, 2080L, 4064L}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(*library_.readGlyph(offset), slotOf(content, static_cast<std::size_t>(offset)));
    }
}

TEST_F(FontLibraryFileTest, ALibraryElsewhereIsReadAndWrittenByItsPathAlone)
{
    std::filesystem::create_directory("elsewhere");
    const std::string path = directory_.file("elsewhere/my font.lib");
    Bytes expected = patternBytes(4096);
    writeFile(path, expected);
    // A decoy hz16.lib that the library given by path must not touch.
    writeFile(kName, patternBytes(100));
    FontLibraryFile library(path);

    EXPECT_EQ(*library.readGlyph(2080), slotOf(expected, 2080));
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    ASSERT_TRUE(library.writeGlyph(2080, glyph).ok());
    putBytes(expected, 2080, asBytes(glyph));
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(readFile(kName), patternBytes(100));
}

TEST_F(FontLibraryFileTest, BytesBeyondTheEndOfAShorterFileReadAsZero)
{
    const Bytes content = patternBytes(2090);
    writeFile(kName, content);
    GlyphSlotBytes partly{};
    // The 2090-byte file holds 10 bytes of the slot at 2080; the other 22 must read as zero.
    std::copy(content.begin() + 2080, content.end(), partly.begin());
    EXPECT_EQ(*library_.readGlyph(2080), partly);
    // A slot far past the end still reads successfully, as all zeros.
    EXPECT_EQ(*library_.readGlyph(65'568), GlyphSlotBytes{});
}

TEST_F(FontLibraryFileTest, WriteReplacesItsSlotAndNothingElse)
{
    Bytes expected = patternBytes(4096);
    writeFile(kName, expected);
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    ASSERT_TRUE(library_.writeGlyph(2080, glyph).ok());
    putBytes(expected, 2080, asBytes(glyph));
    EXPECT_EQ(readFile(kName), expected);
}

TEST_F(FontLibraryFileTest, WriteBeyondTheEndExtendsTheFileWithZeros)
{
    Bytes expected = patternBytes(100);
    writeFile(kName, expected);
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    // Writing at 160 into a 100-byte file pads bytes 100 to 159 with zeros and puts the slot at
    // bytes 160 to 191.
    ASSERT_TRUE(library_.writeGlyph(160, glyph).ok());
    expected.resize(160, 0);
    putBytes(expected, 100, Bytes(60, 0));
    expected.insert(expected.end(), glyph.begin(), glyph.end());
    EXPECT_EQ(readFile(kName), expected);
}

TEST_F(FontLibraryFileTest, SlotsReadAndWrittenBackLeaveTheFileByteIdentical)
{
    const Bytes content = patternBytes(4100);
    writeFile(kName, content);
    // Offsets run past the 4100-byte end, so reads cover the partial slot at 4096 and slots wholly
    // beyond it.
    for (long offset = 0; offset < 4200; offset += 32) {
        const auto slot = library_.readGlyph(offset);
        ASSERT_TRUE(slot.ok());
        // Only slots wholly within the file are written back; writing the one at 4096 would grow
        // the file to 4128 bytes.
        if (offset + 32 <= static_cast<long>(content.size())) {
            ASSERT_TRUE(library_.writeGlyph(offset, *slot).ok());
        }
    }
    EXPECT_EQ(readFile(kName), content);
}

struct UnusableCase {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
    std::optional<GlyphFileFailure> readFailure;   // what a read and the check give, when they fail
    GlyphFileFailure writeFailure;
};

void removeFile(const std::filesystem::path& path) { std::filesystem::remove(path); }
void forbidReading(const std::filesystem::path& path) { std::filesystem::permissions(path, std::filesystem::perms::none); }

const UnusableCase kUnusableCases[] = {
    {"Missing", removeFile, GlyphFileFailure{Step::OpenForReading, kName, ENOENT},
     {Step::OpenForWriting, kName, ENOENT}},
    {"ReadOnly", makeReadOnly, std::nullopt, {Step::OpenForWriting, kName, EACCES}},
    {"Unreadable", forbidReading, GlyphFileFailure{Step::OpenForReading, kName, EACCES},
     {Step::OpenForWriting, kName, EACCES}},
    // Told by its kind before any open: a folder, and a device, which would read zeros.
    {"Directory", makeDirectory, GlyphFileFailure{Step::NotRegular, kName, 0, FileKind::Directory},
     {Step::NotRegular, kName, 0, FileKind::Directory}},
    {"LinkToDevFull", linkToDevFull, GlyphFileFailure{Step::NotRegular, kName, 0, FileKind::CharacterDevice},
     {Step::NotRegular, kName, 0, FileKind::CharacterDevice}},
};

class FontLibraryFileUnusable : public FontLibraryFileTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(FontLibraryFileUnusable, ReadsWhatCanBeReadAndWriteFailsWithItsReasonChangingNothing)
{
    const Bytes content = patternBytes(4096);
    writeFile(kName, content);
    GetParam().spoil(kName);
    // symlink_status records the entry itself, so a link to /dev/full is compared as a link, not
    // as the device.
    const auto before = std::filesystem::symlink_status(kName).type();

    const auto read = library_.readGlyph(2080);
    const auto check = library_.checkReadable();
    // With no read failure listed, as for ReadOnly, both the read and the check must succeed.
    if (GetParam().readFailure) {
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.failure(), *GetParam().readFailure);
        ASSERT_FALSE(check.ok());
        EXPECT_EQ(check.failure(), *GetParam().readFailure);
    } else {
        ASSERT_TRUE(read.ok());
        EXPECT_TRUE(check.ok());
        // Only a regular file has content to compare.
        if (std::filesystem::is_regular_file(kName)) {
            EXPECT_EQ(*read, slotOf(content, 2080));
        }
    }
    const auto written = library_.writeGlyph(2080, slotOf(patternBytes(64), 32));
    ASSERT_FALSE(written.ok());
    EXPECT_EQ(written.failure(), GetParam().writeFailure);
    // The failed write must not have replaced or removed the entry.
    EXPECT_EQ(std::filesystem::symlink_status(kName).type(), before);
    if (std::filesystem::is_regular_file(kName)) {
        // Owner read is added back so the Unreadable file can be compared; with the overrides
        // dropped it could not be read otherwise.
        std::filesystem::permissions(kName, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
        EXPECT_EQ(readFile(kName), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FontLibraryFileUnusable, ::testing::ValuesIn(kUnusableCases), RowName());

}  // namespace

}  // namespace glyphfeed
