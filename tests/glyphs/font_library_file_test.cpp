#include <gtest/gtest.h>

#include "font_file_fixture.h"
#include "font_library_file.h"
#include "scratch_directory.h"

using glyphs::FontLibraryFile;
using glyphs::GlyphSlotBytes;
using namespace glyphs::testing;

namespace {

constexpr char kName[] = "hz16.lib";

GlyphSlotBytes slotOf(const Bytes& bytes, std::size_t offset)
{
    GlyphSlotBytes slot{};
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), slot.size(), slot.begin());
    return slot;
}

Bytes asBytes(const GlyphSlotBytes& slot) { return Bytes(slot.begin(), slot.end()); }

class FontLibraryFileTest : public ::testing::Test {
protected:
    ScratchDirectory directory_{"glyphs-test"};
    WorkingDirectoryScope inDirectory_{directory_.path()};
    OrdinaryUserPermissions permissions_;
    FontLibraryFile library_;
};

TEST_F(FontLibraryFileTest, ReadsTheSlotAtItsOffsetInTheCurrentDirectory)
{
    const Bytes content = patternBytes(4096);
    writeFile(kName, content);
    for (long offset : {0L, 2080L, 4064L}) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(library_.readGlyph(offset), slotOf(content, offset));
    }
}

TEST_F(FontLibraryFileTest, ALibraryElsewhereIsReadAndWrittenByItsPathAlone)
{
    std::filesystem::create_directory("elsewhere");
    const std::string path = directory_.file("elsewhere/my font.lib");
    Bytes expected = patternBytes(4096);
    writeFile(path, expected);
    writeFile(kName, patternBytes(100));
    FontLibraryFile library(path);

    EXPECT_EQ(library.readGlyph(2080), slotOf(expected, 2080));
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    ASSERT_TRUE(library.writeGlyph(2080, glyph));
    putBytes(expected, 2080, asBytes(glyph));
    EXPECT_EQ(readFile(path), expected);
    EXPECT_EQ(readFile(kName), patternBytes(100));
}

TEST_F(FontLibraryFileTest, BytesBeyondTheEndOfAShorterFileReadAsZero)
{
    const Bytes content = patternBytes(2090);
    writeFile(kName, content);
    GlyphSlotBytes partly{};
    std::copy(content.begin() + 2080, content.end(), partly.begin());
    EXPECT_EQ(library_.readGlyph(2080), partly);
    EXPECT_EQ(library_.readGlyph(65'568), GlyphSlotBytes{});
}

TEST_F(FontLibraryFileTest, WriteReplacesItsSlotAndNothingElse)
{
    Bytes expected = patternBytes(4096);
    writeFile(kName, expected);
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    ASSERT_TRUE(library_.writeGlyph(2080, glyph));
    putBytes(expected, 2080, asBytes(glyph));
    EXPECT_EQ(readFile(kName), expected);
    EXPECT_EQ(library_.failure(), "");
}

TEST_F(FontLibraryFileTest, WriteBeyondTheEndExtendsTheFileWithZeros)
{
    Bytes expected = patternBytes(100);
    writeFile(kName, expected);
    const GlyphSlotBytes glyph = slotOf(patternBytes(64), 32);
    ASSERT_TRUE(library_.writeGlyph(160, glyph));
    expected.resize(160, 0);
    putBytes(expected, 100, Bytes(60, 0));
    expected.insert(expected.end(), glyph.begin(), glyph.end());
    EXPECT_EQ(readFile(kName), expected);
}

TEST_F(FontLibraryFileTest, SlotsReadAndWrittenBackLeaveTheFileByteIdentical)
{
    const Bytes content = patternBytes(4100);
    writeFile(kName, content);
    for (long offset = 0; offset < 4200; offset += 32) {
        const std::optional<GlyphSlotBytes> slot = library_.readGlyph(offset);
        ASSERT_TRUE(slot);
        if (offset + 32 <= static_cast<long>(content.size())) {
            ASSERT_TRUE(library_.writeGlyph(offset, *slot));
        }
    }
    EXPECT_EQ(readFile(kName), content);
}

struct UnusableCase {
    const char* name;
    void (*spoil)(const std::filesystem::path&);
    bool reads;
    const char* readFailure;    // what failure() says after a read, when it fails
    const char* writeFailure;
};

void PrintTo(const UnusableCase& row, std::ostream* out) { *out << row.name; }

const UnusableCase kUnusableCases[] = {
    {"Missing", [](const std::filesystem::path& path) { std::filesystem::remove(path); }, false,
     "cannot open for reading: No such file or directory", "cannot open for writing: No such file or directory"},
    {"ReadOnly", makeReadOnly, true, "", "cannot open for writing: Permission denied"},
    {"Directory", makeDirectory, false, "cannot read: Is a directory", "cannot open for writing: Is a directory"},
    {"WritesFailOnFlush", makeWritesFail, true, "", "cannot write: No space left on device"},
};

class FontLibraryFileUnusable : public FontLibraryFileTest, public ::testing::WithParamInterface<UnusableCase> {};

TEST_P(FontLibraryFileUnusable, ReadsWhatCanBeReadAndWriteFailsWithItsReasonChangingNothing)
{
    const Bytes content = patternBytes(4096);
    writeFile(kName, content);
    GetParam().spoil(kName);
    const auto before = std::filesystem::symlink_status(kName).type();

    const std::optional<GlyphSlotBytes> read = library_.readGlyph(2080);
    EXPECT_EQ(read.has_value(), GetParam().reads);
    if (read && std::filesystem::is_regular_file(kName)) {
        EXPECT_EQ(*read, slotOf(content, 2080));
    }
    EXPECT_EQ(library_.failure(), GetParam().readFailure);
    EXPECT_FALSE(library_.writeGlyph(2080, slotOf(patternBytes(64), 32)));
    EXPECT_EQ(library_.failure(), GetParam().writeFailure);
    EXPECT_EQ(std::filesystem::symlink_status(kName).type(), before);
    if (std::filesystem::is_regular_file(kName)) {
        EXPECT_EQ(readFile(kName), content);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, FontLibraryFileUnusable, ::testing::ValuesIn(kUnusableCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
