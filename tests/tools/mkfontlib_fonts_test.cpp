#include "bdf_glyphs.h"
#include "glyph_picture.h"
#include "run_process.h"
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_files.h"

#include "code_page_936.h"
#include "glyph_slot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace glyphfeed {

// mkfontlib on real fonts that Debian packages install: each checked by another route where
// there is one (a BDF that pcf2bdf makes from the same PCF, the same font in another format),
// and for sanity where there is none.

namespace {

const std::string kTool = MKFONTLIB_PATH;

struct Library {
    ProcessResult run;
    std::vector<unsigned char> bytes;
};

Library makeLibrary(const ScratchDirectory& dir, const std::vector<std::string>& fontArguments, const std::string& name)
{
    std::vector<std::string> args = fontArguments;
    args.push_back(dir.file(name));
    Library library;
    library.run = runProcess(kTool, args);
    library.bytes = readBytes(dir.file(name));
    return library;
}

void expectMade(const Library& library)
{
    ASSERT_TRUE(library.run.finished);
    ASSERT_EQ(library.run.exitCode, 0) << library.run.err;
    ASSERT_EQ(library.bytes.size(), 523264u);
}

// The slot of a character by its code page 936 bytes.
const unsigned char* slot(const Library& library, const std::string& bytes)
{
    return &library.bytes.at(static_cast<std::size_t>(glyphSlot(bytes)->offset));
}

int bytesPerRow(const std::string& bytes)
{
    return static_cast<int>(bytes.size());
}

// The first and last slot rows and columns with a lit dot; none for a blank slot.
struct Ink {
    int firstRow = 99;
    int lastRow = -1;
    int firstColumn = 99;
    int lastColumn = -1;
    bool blank() const { return lastRow < 0; }
};

Ink inkOf(const unsigned char* slotBytes, int perRow)
{
    Ink ink;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8 * perRow; ++c)
            if (slotBytes[r * perRow + c / 8] & (0x80 >> (c % 8))) {
                ink.firstRow = std::min(ink.firstRow, r);
                ink.lastRow = std::max(ink.lastRow, r);
                ink.firstColumn = std::min(ink.firstColumn, c);
                ink.lastColumn = std::max(ink.lastColumn, c);
            }
    return ink;
}

struct Tally {
    int written = 0;
    int singleBytes = 0;
    int doubleBytes = 0;
    int lacking = 0;
    int tooBig = 0;
};

Tally tallyOf(const std::string& out)
{
    Tally tally;
    const std::size_t wrote = out.find("写入了 ");
    const std::size_t blank = out.find("留空: ");
    if (wrote == std::string::npos || blank == std::string::npos)
        return tally;
    std::sscanf(out.c_str() + wrote, "写入了 %d 个字形 (单字节 %d 个, 双字节 %d 个)", &tally.written, &tally.singleBytes,
                &tally.doubleBytes);
    std::sscanf(out.c_str() + blank, "留空: %d 个字符字体中没有, %d 个字符", &tally.lacking, &tally.tooBig);
    return tally;
}

std::size_t ownedCount()
{
    std::vector<DoubleByteCharacter> characters;
    std::string error;
    ownedDoubleByteCharacters(characters, error);
    return characters.size();
}

// Every character of the library is counted once: written, lacking or too big.
void expectEveryCharacterCounted(const Library& library)
{
    const Tally tally = tallyOf(library.run.out);
    EXPECT_EQ(tally.written, tally.singleBytes + tally.doubleBytes) << library.run.out;
    EXPECT_EQ(static_cast<std::size_t>(tally.written + tally.lacking + tally.tooBig), 128 + ownedCount())
        << library.run.out;
}

// One library from WenQuanYi Bitmap Song's 16-pixel PCF, and the same font as pcf2bdf writes it.
class WenQuanYiLibrary : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<ScratchDirectory>("mkfontlib-test");
        library_ = makeLibrary(*dir_, {WENQUANYI_16_PCF}, "hz16.lib");
        bdfRun_ = runProcess(PCF2BDF_PATH, {"-o", dir_->file("wqy.bdf"), WENQUANYI_16_PCF});
    }
    static void TearDownTestSuite() { dir_.reset(); }

    static std::unique_ptr<ScratchDirectory> dir_;
    static Library library_;
    static ProcessResult bdfRun_;
};

std::unique_ptr<ScratchDirectory> WenQuanYiLibrary::dir_;
Library WenQuanYiLibrary::library_;
ProcessResult WenQuanYiLibrary::bdfRun_;

TEST_F(WenQuanYiLibrary, HoldsEveryDoubleByteCharacterAndCountsTheRest)
{
    expectMade(library_);
    EXPECT_NE(library_.run.out.find("来自 " WENQUANYI_16_PCF " (16 像素点阵)"), std::string::npos)
        << library_.run.out;
    EXPECT_EQ(static_cast<std::size_t>(tallyOf(library_.run.out).doubleBytes), ownedCount()) << library_.run.out;
    expectEveryCharacterCounted(library_);
}

struct KnownGlyph {
    const char* name;
    std::string bytes;  // code page 936
    long encoding;      // Unicode, as the BDF numbers it
    int row;            // where the BBX's top left corner must land in the slot; -1: the slot stays blank
    int column;
};

class WenQuanYiGlyph : public WenQuanYiLibrary, public testing::WithParamInterface<KnownGlyph> {};

// The slot holds the BDF's bitmap dot for dot, its baseline 14 rows down (the font's lines are 18
// rows high, so it gets the usual cell) and centred across the slot by its advance.
TEST_P(WenQuanYiGlyph, EqualsTheBdfBitmapDotByDot)
{
    const KnownGlyph& row = GetParam();
    expectMade(library_);
    ASSERT_TRUE(bdfRun_.finished);
    ASSERT_EQ(bdfRun_.exitCode, 0) << "pcf2bdf: " << bdfRun_.err;
    const auto glyphs = readBdfGlyphs(dir_->file("wqy.bdf"), {row.encoding});
    ASSERT_EQ(glyphs.count(row.encoding), 1u) << "the BDF has no glyph " << row.encoding;
    const BdfGlyph& glyph = glyphs.at(row.encoding);

    const int perRow = bytesPerRow(row.bytes);
    std::array<std::uint8_t, 32> expected{};
    for (int r = 0; row.row >= 0 && r < glyph.height; ++r)
        for (int c = 0; c < glyph.width; ++c)
            if (glyph.picture[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] == '#') {
                const int slotRow = row.row + r;
                const int slotColumn = row.column + c;
                ASSERT_TRUE(slotRow >= 0 && slotRow < 16 && slotColumn >= 0 && slotColumn < 8 * perRow)
                    << "the case puts a dot outside the slot";
                expected[static_cast<std::size_t>(slotRow * perRow + slotColumn / 8)] |= static_cast<std::uint8_t>(0x80 >> (slotColumn % 8));
            }
    const unsigned char* actual = slot(library_, row.bytes);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), actual))
        << "slot holds\n" << pictureOfSlot(actual, perRow) << "expected\n" << pictureOfSlot(expected.data(), perRow);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WenQuanYiGlyph,
    testing::Values(
        // Ideographs fill the 16 x 16 cell from 2 rows below the baseline.
        KnownGlyph{"a_0xB0A1_U554A", "\xB0\xA1", 0x554A, 0, 0},
        KnownGlyph{"yi_0xD2BB_U4E00", "\xD2\xBB", 0x4E00, 0, 0},
        KnownGlyph{"last_hanzi_0xF7FE_U9F44", "\xF7\xFE", 0x9F44, 0, 0},
        // BBX 4 4 3 1: its top 5 rows above the baseline, 3 columns right of the origin.
        KnownGlyph{"ideographic_comma_0xA1A2_U3001", "\xA1\xA2", 0x3001, 9, 3},
        // BBX 15 15 2 -2, with ink in 11 columns: within the 16-dot advance.
        KnownGlyph{"fullwidth_A_0xA3C1_UFF21", "\xA3\xC1", 0xFF21, 1, 2},
        KnownGlyph{"greek_alpha_0xA6C1_U03B1", "\xA6\xC1", 0x03B1, 5, 3},
        KnownGlyph{"digit_one_0x31", "1", '1', 3, 3},
        KnownGlyph{"letter_a_0x61", "a", 'a', 6, 0},
        // BBX 7 11 0 -3: three rows below the baseline, one more than the slot has, so it moves up.
        KnownGlyph{"letter_g_moved_up_0x67", "g", 'g', 5, 0},
        // Advance 9, ink 8 wide: the ink is centred in the 8 dots.
        KnownGlyph{"letter_H_by_its_ink_0x48", "H", 'H', 3, 0},
        // Ink 9 dots wide: no 8-dot slot takes it.
        KnownGlyph{"letter_A_too_wide_0x41", "A", 'A', -1, 0}), RowName());

// FreeType unpacks a gzipped PCF itself; the library is the same as from the plain file.
TEST_F(WenQuanYiLibrary, GzippedPcfGivesTheSameLibrary)
{
    expectMade(library_);
    const ProcessResult zipped = runProcess(GZIP_PATH, {"-c", WENQUANYI_16_PCF});
    ASSERT_TRUE(zipped.finished);
    ASSERT_EQ(zipped.exitCode, 0) << zipped.err;
    writeTextFile(dir_->file("wqy.pcf.gz"), zipped.out);
    const Library fromGzip = makeLibrary(*dir_, {dir_->file("wqy.pcf.gz")}, "gz.lib");
    expectMade(fromGzip);
    EXPECT_TRUE(fromGzip.bytes == library_.bytes);
}

// The family name leads to the same file, its 16-pixel size among WenQuanYi's five.
TEST_F(WenQuanYiLibrary, FamilyNameGivesTheSameLibrary)
{
    expectMade(library_);
    const Library byName = makeLibrary(*dir_, {"--font", "WenQuanYi Bitmap Song"}, "name.lib");
    expectMade(byName);
    EXPECT_NE(byName.run.out.find("来自 " WENQUANYI_16_PCF " (16 像素点阵)"), std::string::npos)
        << byName.run.out;
    EXPECT_TRUE(byName.bytes == library_.bytes);
}

TEST(MkfontlibFamily, UnknownFamilyWritesNothing)
{
    const ScratchDirectory dir("mkfontlib-test");
    const Library library = makeLibrary(dir, {"--font=No Such Family 7Q"}, "hz16.lib");
    ASSERT_TRUE(library.run.finished);
    EXPECT_EQ(library.run.exitCode, 1);
    EXPECT_NE(library.run.err.find("mkfontlib: 没有安装字体族 'No Such Family 7Q' 的字体"), std::string::npos)
        << library.run.err;
    EXPECT_TRUE(entryNames(dir.path()).empty());
}

// Unifont's OpenType file draws each dot as a square of outline, so drawn at 16 pixels it must
// give exactly the library its .hex file gives.
TEST(MkfontlibOutlines, UnifontOutlinesEqualItsHexFile)
{
    const ScratchDirectory dir("mkfontlib-test");
    const Library outlines = makeLibrary(dir, {UNIFONT_OTF}, "otf.lib");
    const Library hex = makeLibrary(dir, {UNIFONT_HEX}, "hex.lib");
    expectMade(outlines);
    expectMade(hex);
    EXPECT_NE(outlines.run.out.find("(轮廓按 16 像素绘制)"), std::string::npos) << outlines.run.out;
    EXPECT_TRUE(outlines.bytes == hex.bytes);
}

// DejaVu Sans has outlines only and no Chinese: its Latin and Greek letters stand on the baseline,
// 14 rows down, and are centred; its descenders go below it.
TEST(MkfontlibOutlines, DejaVuSansLettersStandOnTheBaseline)
{
    const ScratchDirectory dir("mkfontlib-test");
    const Library library = makeLibrary(dir, {DEJAVU_SANS_TTF}, "hz16.lib");
    expectMade(library);
    EXPECT_NE(library.run.out.find("(轮廓按 16 像素绘制)"), std::string::npos) << library.run.out;
    expectEveryCharacterCounted(library);

    for (const std::string bytes : {"x", "i", "n", "\xA6\xC1" /* α */, "\xA7\xA1" /* А */}) {
        SCOPED_TRACE(bytes);
        const int perRow = bytesPerRow(bytes);
        const Ink ink = inkOf(slot(library, bytes), perRow);
        ASSERT_FALSE(ink.blank());
        EXPECT_EQ(ink.lastRow, 13) << pictureOfSlot(slot(library, bytes), perRow);
        const int leftMargin = ink.firstColumn;
        const int rightMargin = 8 * perRow - 1 - ink.lastColumn;
        EXPECT_LE(std::abs(leftMargin - rightMargin), 2) << pictureOfSlot(slot(library, bytes), perRow);
    }
    const Ink x = inkOf(slot(library, "x"), 1);
    const Ink i = inkOf(slot(library, "i"), 1);
    const Ink p = inkOf(slot(library, "p"), 1);
    EXPECT_LT(i.firstRow, x.firstRow) << "the dot of i stands above the x-height";
    EXPECT_GT(p.lastRow, 13) << "the descender of p goes below the baseline";
    EXPECT_TRUE(inkOf(slot(library, "\xB0\xA1"), 2).blank()) << "DejaVu Sans has no 啊";
}

// AR PL UMing is a TrueType collection with outlines and bitmap sizes; its 16-pixel bitmaps are taken.
TEST(MkfontlibBitmapSizes, TrueTypeSixteenPixelBitmapsAreTaken)
{
    const ScratchDirectory dir("mkfontlib-test");
    const Library library = makeLibrary(dir, {UMING_TTC}, "hz16.lib");
    expectMade(library);
    EXPECT_NE(library.run.out.find("(16 像素点阵)"), std::string::npos) << library.run.out;
    expectEveryCharacterCounted(library);
    const Ink a = inkOf(slot(library, "\xB0\xA1"), 2);
    ASSERT_FALSE(a.blank());
    EXPECT_GE(a.lastColumn - a.firstColumn, 12) << pictureOfSlot(slot(library, "\xB0\xA1"), 2);
    EXPECT_GE(a.lastRow - a.firstRow, 12) << pictureOfSlot(slot(library, "\xB0\xA1"), 2);
    EXPECT_FALSE(inkOf(slot(library, "A"), 1).blank());
}

}  // namespace

}  // namespace glyphfeed
