/*
 * Runs the mkfontlib tool as a child process and checks the 16-dot font library it writes. The
 * library is a file of kLibrarySize bytes cut into 32-byte slots: single-byte characters sit at
 * their byte value, and double-byte ones at doubleByteOffset. One fixture builds a library from
 * the installed Unifont once and shares it with the tests that read its slots; every other test
 * works in its own scratch folder, with fonts written by the helpers here. Expected slot contents
 * are worked out on their own from Unifont's hex lines or from picture fixtures, then compared
 * byte by byte, with a drawing of the slot on failure. The remaining tables pin down the tool's
 * messages and exit statuses: 0 on success, 1 for a font or output that cannot be read or written,
 * and 2 for wrong usage, with no library written or changed in the failure cases checked.
 */
#include "bdf_fixture.h"
#include "glyph_picture.h"
#include "run_process.h"
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace glyphfeed {

namespace {

// 523264 bytes are 16352 slots of 32 bytes; the tests compare every library they read against this
// size.
constexpr std::size_t kLibrarySize = 523264;
const std::string kTool = MKFONTLIB_PATH;
const std::string kUnifont = UNIFONT_HEX;

// Byte offset of a double-byte slot: 128 slots per lead byte above 0xA0, with the trail counted
// from 0xA0. For 0xB0 0xA1 this gives (16 × 128 + 1) × 32 = 65568. A trail below 0xA0 gives a
// negative term, so 0xAA 0x81 lands on slot 1280 − 31 = 1249.
std::size_t doubleByteOffset(int lead, int trail)
{
    return static_cast<std::size_t>(((lead - 0xA0) * 128 + (trail - 0xA0)) * 32);
}

// The hex digits of one glyph of the Unifont file, looked up by its code point.
std::string unifontBits(const std::string& codePoint)
{
    // Reads the whole file again on each call. An unmatched code point, or a file that fails to
    // open, yields an empty string, which callers treat as missing.
    std::ifstream in(kUnifont);
    std::string line;
    while (std::getline(in, line)) {
        // The colon in the prefix keeps 0041 from matching a longer code point such as 00410.
        if (line.starts_with(codePoint + ":"))
            return line.substr(codePoint.size() + 1);
    }
    return {};
}

// The slot that a Unifont glyph should fill, worked out from its hex digits: an 8-dot glyph as one
// byte a row, in a 16-dot slot moved four dots right.
std::array<std::uint8_t, 32> expectedSlot(const std::string& bits, bool doubleByte)
{
    std::array<std::uint8_t, 32> slot{};
    // 64 hex digits are 16 rows of two bytes; any other length is read as 16 rows of one byte, two
    // digits each.
    const bool wide = bits.size() == 64;
    for (std::size_t r = 0; r < 16; ++r) {
        if (wide) {
            slot[2 * r] = static_cast<std::uint8_t>(std::stoi(bits.substr(4 * r, 2), nullptr, 16));
            slot[2 * r + 1] = static_cast<std::uint8_t>(std::stoi(bits.substr(4 * r + 2, 2), nullptr, 16));
        } else {
            const int row = std::stoi(bits.substr(2 * r, 2), nullptr, 16);
            // In a double-byte slot a narrow row is split over two bytes and shifted four dots
            // right: row 0x18 becomes 0x01 and 0x80.
            if (doubleByte) {
                slot[2 * r] = static_cast<std::uint8_t>(row >> 4);
                slot[2 * r + 1] = static_cast<std::uint8_t>((row << 4) & 0xFF);
            } else {
                // A single-byte slot keeps one byte per row in bytes 0 to 15 and leaves bytes 16
                // to 31 zero.
                slot[r] = static_cast<std::uint8_t>(row);
            }
        }
    }
    return slot;
}

// Compares the rows of one slot with the expected bytes, tracing each row. For a single-byte slot
// it also demands zeros in bytes 16 to 31; for a double-byte slot the final loop has nothing left
// to check.
void expectSlot(const std::vector<unsigned char>& library, std::size_t offset, const std::array<std::uint8_t, 32>& expected,
                bool doubleByte)
{
    // ASSERT returns from this helper only, so the calling test keeps running but records the
    // failure.
    ASSERT_LE(offset + 32, library.size());
    const std::size_t bytesPerRow = doubleByte ? 2 : 1;
    for (std::size_t r = 0; r < 16; ++r) {
        SCOPED_TRACE("row " + std::to_string(r));
        for (std::size_t b = 0; b < bytesPerRow; ++b)
            EXPECT_EQ(library[offset + r * bytesPerRow + b], expected[r * bytesPerRow + b]);
    }
    for (std::size_t b = 16 * bytesPerRow; b < 32; ++b)
        EXPECT_EQ(library[offset + b], 0) << "byte " << b << " of a single-byte slot";
    // HasFailure looks at the whole current test, so the drawing also appears after an earlier
    // failure in the same test.
    if (testing::Test::HasFailure())
        ADD_FAILURE() << "slot holds\n" << pictureOfSlot(&library[offset], static_cast<int>(bytesPerRow));
}

// Checks the half-open byte range [from, to); an empty range counts as all zero. It reads without
// bounds checks, so callers first make sure the library is long enough.
bool allZero(const std::vector<unsigned char>& library, std::size_t from, std::size_t to)
{
    for (std::size_t i = from; i < to; ++i)
        if (library[i] != 0)
            return false;
    return true;
}

// One library made from the installed Unifont, shared by the tests that read it.
class UnifontLibrary : public testing::Test {
protected:
    // Runs the tool over Unifont before the suite's tests and keeps its result and bytes in the
    // static members. The bytes are read even when the run failed, so SetUp guards each test.
    static void SetUpTestSuite()
    {
        dir_ = std::make_unique<ScratchDirectory>("mkfontlib-test");
        run_ = runProcess(kTool, {kUnifont, dir_->file("hz16.lib")});
        library_ = readBytes(dir_->file("hz16.lib"));
    }
    static void TearDownTestSuite() { dir_.reset(); }

    // Turns a failed or unfinished run into a failure of each test, instead of slot checks on a
    // missing or partial library.
    void SetUp() override
    {
        ASSERT_TRUE(run_.finished);
        ASSERT_EQ(run_.exitCode, 0) << run_.err;
    }

    // Static, so one run and its bytes serve every test of the fixture; they are defined just
    // below the class.
    static std::unique_ptr<ScratchDirectory> dir_;
    static ProcessResult run_;
    static std::vector<unsigned char> library_;
};

std::unique_ptr<ScratchDirectory> UnifontLibrary::dir_;
ProcessResult UnifontLibrary::run_;
std::vector<unsigned char> UnifontLibrary::library_;

TEST_F(UnifontLibrary, HasTheSizeTheCardTakes)
{
    EXPECT_EQ(library_.size(), kLibrarySize);
}

TEST_F(UnifontLibrary, ReportsGlyphsWrittenAndLacking)
{
    // 95 single-byte and 7478 double-byte glyphs make the 7573 written.
    EXPECT_NE(run_.out.find("写入了 7573 个字形 (单字节 95 个, 双字节 7478 个), 来自 " + kUnifont + " (16 像素点阵)\n"),
              std::string::npos)
        << run_.out;
    // The 33 control characters have 16-dot-wide pictures in Unifont, too wide for their slots.
    EXPECT_NE(run_.out.find("留空: 0 个字符字体中没有, 33 个字符的字形太大"), std::string::npos) << run_.out;
    EXPECT_EQ(run_.err, "") << "Unifont covers every character a card needs";
}

// One row of the glyph table: the slot's byte offset, the Unifont code point as bare hex digits,
// and whether the slot uses two bytes per row.
struct KnownGlyph {
    const char* name;
    std::size_t offset;
    const char* codePoint;
    bool doubleByte;
};

// Inherits the shared Unifont library and its SetUp guard, and adds one KnownGlyph per test.
class UnifontGlyph : public UnifontLibrary, public testing::WithParamInterface<KnownGlyph> {};

TEST_P(UnifontGlyph, EqualsUnifontRowByRow)
{
    const KnownGlyph& row = GetParam();
    const std::string bits = unifontBits(row.codePoint);
    // Stops here on a missing line, since expectedSlot would throw on the empty string's hex
    // digits.
    ASSERT_FALSE(bits.empty()) << "Unifont has no U+" << row.codePoint;
    expectSlot(library_, row.offset, expectedSlot(bits, row.doubleByte), row.doubleByte);
}

// Offsets appear both as literals and through doubleByteOffset: 65568 is 0xB0A1, and 2080 is 0x41
// × 32, the single-byte slot of A.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnifontGlyph,
    testing::Values(KnownGlyph{"a_0xB0A1_U554A", 65568, "554A", true},
                    KnownGlyph{"letter_A_0x41", 2080, "0041", false},
                    KnownGlyph{"tilde_0x7E", 0x7E * 32, "007E", false},
                    KnownGlyph{"ideographic_space_0xA1A1", 129 * 32, "3000", true},
                    KnownGlyph{"last_hanzi_0xF7FE_U9F44", doubleByteOffset(0xF7, 0xFE), "9F44", true},
                    KnownGlyph{"fullwidth_A_0xA3C1", doubleByteOffset(0xA3, 0xC1), "FF21", true},
                    // Code page 936 reads 0xA1A4 as U+00B7, which Unifont draws 8 dots wide.
                    KnownGlyph{"narrow_middle_dot_0xA1A4", doubleByteOffset(0xA1, 0xA4), "00B7", true},
                    KnownGlyph{"narrow_greek_alpha_0xA6C1", doubleByteOffset(0xA6, 0xC1), "03B1", true},
                    // GBK's 獊 and 皝 lie outside GB2312, in slots no other character reaches.
                    KnownGlyph{"gbk_extension_0xAA81_U734A", 1249 * 32, "734A", true},
                    KnownGlyph{"gbk_extension_0xB081_U769D", 2017 * 32, "769D", true}),
    RowName());

TEST_F(UnifontLibrary, SlotsWithoutAGlyphAreZero)
{
    // Asserted first because allZero reads up to kLibrarySize without a check of its own.
    ASSERT_EQ(library_.size(), kLibrarySize);
    // Slot 128 is what doubleByteOffset gives for 0xA1 0xA0, between the 128 single-byte slots and
    // the first double-byte one at 129. Row 0xAA covers slots 1281 to 1374, after slot 1249, which
    // 0xAA81 fills.
    const struct {
        const char* what;
        std::size_t from;
        std::size_t to;
    } ranges[] = {
        {"control character 0x00, too wide in Unifont", 0, 32},
        {"slot 128, which no double-byte character has", 128 * 32, 129 * 32},
        {"lead 0xAA, a row the code page leaves to the user", doubleByteOffset(0xAA, 0xA1), doubleByteOffset(0xAA, 0xFE) + 32},
        {"the slots after 0xFE 0xFE", doubleByteOffset(0xFE, 0xFE) + 32, kLibrarySize},
    };
    for (const auto& range : ranges) {
        SCOPED_TRACE(range.what);
        EXPECT_TRUE(allZero(library_, range.from, range.to));
    }
}

// A copy of Unifont without 啊 (U+554A) and A.
void writeUnifontWithoutTwoCharacters(const std::string& path)
{
    // Keeps every other line in its order and ends each kept line with a newline.
    std::ifstream in(kUnifont);
    std::ofstream out(path);
    std::string line;
    while (std::getline(in, line))
        if (!line.starts_with("554A:") && !line.starts_with("0041:"))
            out << line << '\n';
}

// A copy of Unifont without 啊 and A: their slots stay zero and the report counts them.
TEST(MkfontlibRun, CharactersTheFontLacksStayZero)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeUnifontWithoutTwoCharacters(dir.file("partial.hex"));
    const ProcessResult run = runProcess(kTool, {dir.file("partial.hex"), dir.file("hz16.lib")});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 7573 − 2 = 7571 glyphs written.
    EXPECT_NE(run.out.find("写入了 7571 个字形"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("2 个字符字体中没有"), std::string::npos) << run.out;
    const auto library = readBytes(dir.file("hz16.lib"));
    ASSERT_EQ(library.size(), kLibrarySize);
    // 65568 is the slot of 0xB0A1, where 啊 goes, and 2080 is the slot of A.
    EXPECT_TRUE(allZero(library, 65568, 65568 + 32));
    EXPECT_TRUE(allZero(library, 2080, 2080 + 32));
    // B's slot follows A's and must still hold a glyph, so the zeros above come from the missing
    // lines and not from an empty library.
    EXPECT_FALSE(allZero(library, 2080 + 32, 2080 + 64)) << "the slot of B must keep its glyph";
}

// A later font fills in what an earlier one lacks; where both have a glyph, the earlier one's wins.
TEST(MkfontlibRun, LaterFontsFillTheGapsOfEarlierOnes)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeUnifontWithoutTwoCharacters(dir.file("partial.hex"));
    writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
    // Four runs: each font alone as a reference, then two runs with two fonts each, where the
    // order of the inputs is what is under test.
    const ProcessResult unifontAlone = runProcess(kTool, {kUnifont, dir.file("unifont.lib")});
    const ProcessResult fixtureAlone = runProcess(kTool, {dir.file("fixture.bdf"), dir.file("fixture.lib")});
    const ProcessResult filled = runProcess(kTool, {dir.file("partial.hex"), kUnifont, dir.file("filled.lib")});
    const ProcessResult ordered = runProcess(kTool, {dir.file("fixture.bdf"), kUnifont, dir.file("ordered.lib")});
    for (const ProcessResult* run : {&unifontAlone, &fixtureAlone, &filled, &ordered}) {
        ASSERT_TRUE(run->finished);
        ASSERT_EQ(run->exitCode, 0) << run->err;
    }
    // All 7573 glyphs appear, with 7571 credited to the partial copy and the two it lacks credited
    // to Unifont.
    EXPECT_NE(filled.out.find("写入了 7573 个字形 (单字节 95 个, 双字节 7478 个), 来自 2 个字体:\n"), std::string::npos)
        << filled.out;
    EXPECT_NE(filled.out.find("\n  7571 个来自 " + dir.file("partial.hex") + " (16 像素点阵)\n"), std::string::npos)
        << filled.out;
    EXPECT_NE(filled.out.find("\n  2 个来自 " + std::string(kUnifont) + " (16 像素点阵)\n"), std::string::npos) << filled.out;
    EXPECT_NE(filled.out.find("留空: 0 个字符所有字体都没有"), std::string::npos) << filled.out;
    EXPECT_EQ(filled.err, "") << "the second font fills the gaps the warnings would name";
    // Filling the gaps from Unifont must give exactly the library of Unifont alone.
    EXPECT_EQ(readBytes(dir.file("filled.lib")), readBytes(dir.file("unifont.lib")));

    const auto fixture = readBytes(dir.file("fixture.lib"));
    const auto unifont = readBytes(dir.file("unifont.lib"));
    auto library = readBytes(dir.file("ordered.lib"));
    ASSERT_EQ(library.size(), kLibrarySize);
    std::size_t fromFixture = 0;
    // Each slot of the fixture-first library must equal the fixture's slot when that slot is not
    // all zero, and Unifont's slot otherwise. The ASSERT stops at the first slot that differs.
    for (std::size_t offset = 0; offset < kLibrarySize; offset += 32) {
        const bool fixtureHasIt = !allZero(fixture, offset, offset + 32);
        const auto& expected = fixtureHasIt ? fixture : unifont;
        fromFixture += fixtureHasIt;
        const auto at = static_cast<std::ptrdiff_t>(offset);
        ASSERT_TRUE(std::equal(library.begin() + at, library.begin() + at + 32, expected.begin() + at))
            << "slot " << offset / 32;
    }
    // The fixture's four glyphs, one single-byte and three double-byte, are the only slots it
    // supplies.
    EXPECT_EQ(fromFixture, 4u);
}

// The whole library from the small BDF font: its glyphs in their slots and zeros everywhere else.
TEST(MkfontlibRun, BdfFontFillsItsSlotsAndNothingElse)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
    const ProcessResult run = runProcess(kTool, {dir.file("fixture.bdf"), dir.file("hz16.lib")});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // 4 written, 7601 absent and 1 too big add up to 7606, the same total as Unifont's 7573
    // written and 33 too big.
    EXPECT_NE(run.out.find("写入了 4 个字形 (单字节 1 个, 双字节 3 个)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("留空: 7601 个字符字体中没有, 1 个字符的字形太大, 放不进它的位置\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("上下移动到 16 行之内: 0 个字形\n"), std::string::npos) << run.out;

    // The expected library starts all zero, so any byte the tool writes outside the four placed
    // slots shows up as a difference.
    std::vector<unsigned char> expected(kLibrarySize, 0);
    auto place = [&](std::size_t offset, const char* const picture[16]) {
        const auto slot = slotFromPicture(picture);
        std::copy(slot.begin(), slot.end(), expected.begin() + static_cast<long>(offset));
    };
    place(0x41 * 32, kFixtureA);
    place(doubleByteOffset(0xD2, 0xBB), kFixtureYi);
    place(doubleByteOffset(0xB6, 0xA1), kFixtureDing);
    place(doubleByteOffset(0xA6, 0xC1), kFixtureAlpha);

    const auto library = readBytes(dir.file("hz16.lib"));
    ASSERT_EQ(library.size(), kLibrarySize);
    // ADD_FAILURE rather than ASSERT, so every differing slot among the 16352 is reported with
    // both drawings.
    for (std::size_t slot = 0; slot < kLibrarySize / 32; ++slot) {
        if (!std::equal(library.begin() + static_cast<long>(slot * 32), library.begin() + static_cast<long>(slot * 32 + 32),
                        expected.begin() + static_cast<long>(slot * 32)))
            ADD_FAILURE() << "slot " << slot << " holds\n" << pictureOfSlot(&library[slot * 32], 2) << "expected\n"
                          << pictureOfSlot(&expected[slot * 32], 2);
    }
}

const std::string kHexLineA = "0041:0000000018242442427E424242420000";

// One broken font: its file name in the scratch folder, its content, and the location and message
// that the tool's error must contain.
struct BrokenRun {
    const char* name;
    const char* fileName;
    std::string content;
    const char* where;  // the error's "file:line" (or "file" where FreeType names no line) after the folder
    const char* message;
};

class MkfontlibBrokenInput : public testing::TestWithParam<BrokenRun> {};

// The error names file and line, and no library appears: none where there was none, and an
// existing one keeps every byte.
TEST_P(MkfontlibBrokenInput, NamesFileAndLineAndWritesNothing)
{
    const BrokenRun& row = GetParam();
    // Each input is tried twice, each time in a fresh scratch folder: once with no output file,
    // and once over a file that must keep its bytes.
    for (const bool outputExists : {false, true}) {
        SCOPED_TRACE(outputExists ? "over an existing library" : "no library before");
        const ScratchDirectory dir("mkfontlib-test");
        const std::string font = dir.file(row.fileName);
        const std::string output = dir.file("hz16.lib");
        writeTextFile(font, row.content);
        const std::string oldLibrary = "an older library that must survive";
        if (outputExists)
            writeTextFile(output, oldLibrary);

        const ProcessResult run = runProcess(kTool, {font, output});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 1);
        // The error must contain the full path in the folder followed by the location and a colon,
        // as in <folder>/font.hex:2: .
        EXPECT_NE(run.err.find(dir.path().string() + "/" + row.where + ": "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(row.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");

        // The folder must hold only the font and, if it existed, the old library, so no temporary
        // or partial output is left behind.
        std::vector<std::string> expectedEntries{row.fileName};
        if (outputExists) {
            expectedEntries.push_back("hz16.lib");
            const auto bytes = readBytes(output);
            EXPECT_EQ(std::string(bytes.begin(), bytes.end()), oldLibrary);
        }
        auto entries = entryNames(dir.path());
        // Both lists are sorted, so the order that entryNames returns does not matter.
        std::sort(entries.begin(), entries.end());
        std::sort(expectedEntries.begin(), expectedEntries.end());
        EXPECT_EQ(entries, expectedEntries);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MkfontlibBrokenInput,
    testing::Values(BrokenRun{"hex_glyph_8_high", "font.hex", kHexLineA + "\n0042:00FC42427C42427C\n", "font.hex:2",
                              "点阵有 16 个十六进制数字"},
                    BrokenRun{"hex_garbage_late", "font.hex", kHexLineA + "\n\nnot a font line\n", "font.hex:3",
                              "CODEPOINT:GLYPHBITS"},
                    // Not reported as a broken .hex font at its first line: it is no font at all.
                    BrokenRun{"not_a_font", "notafont.ttf", "hello, world\n", "notafont.ttf",
                              "不是能读取的字体; mkfontlib 读取 GNU Unifont .hex, BDF, PCF, TrueType 和 OpenType 字体, "
                              "以及用 gzip 压缩的这些字体 (如 .pcf.gz)"},
                    BrokenRun{"hex_line_without_end", "font.hex", kHexLineA + "\n" + std::string(100000, 'F'), "font.hex:2",
                              "这一行超过 256 个字符; 开头是 'FFFFFFFFFFFFFFFF'..."},
                    BrokenRun{"bdf_font_20_high", "font.bdf",
                              [] {
                                  std::string text = kBdfFixture;
                                  // Swaps in a box string of the same 26 characters. find must
                                  // succeed, or replace throws.
                                  text.replace(text.find("FONTBOUNDINGBOX 16 16 0 -2"), 26, "FONTBOUNDINGBOX 16 20 0 -4");
                                  return text;
                              }(),
                              "font.bdf", "没有 16 像素高的点阵, 只有 17 像素的; mkfontlib 需要 16 像素的点阵"},
                    BrokenRun{"bdf_cut_short", "font.bdf", kBdfFixture.substr(0, kBdfFixture.find("ENDCHAR")),
                              "font.bdf", "FreeType 无法读取: "},
                    // FreeType takes the glyph with its box and no bitmap; converting it would crash.
                    BrokenRun{"bdf_box_without_bitmap", "font.bdf",
                              [] {
                                  std::string text = kBdfFixture;
                                  const std::size_t bitmap = text.find("BITMAP");
                                  // Removes everything from the first BITMAP up to the first
                                  // ENDCHAR, leaving the first glyph, U+0041 by the expected
                                  // message, with its box and no bitmap rows.
                                  text.erase(bitmap, text.find("ENDCHAR") - bitmap);
                                  return text;
                              }(),
                              "font.bdf", "字体已损坏：U+0041 的字形没有完整的点阵数据"}),
    RowName());

TEST(MkfontlibRun, UnreadableOutputFolderIsReportedAndLeavesNothing)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
    // The folder missing/ is never created, so the tool cannot place its temporary file beside the
    // output.
    const std::string output = dir.file("missing/hz16.lib");
    const ProcessResult run = runProcess(kTool, {dir.file("fixture.bdf"), output});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("mkfontlib: 无法在 " + dir.file("missing") + " 中创建临时文件: 没有那个文件或文件夹\n"
                           "mkfontlib: 没有写入字库\n"),
              std::string::npos)
        << run.err;
    // Only the font remains: no folder, temporary file or library was made.
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"fixture.bdf"});
}

// A run killed while it wrote left its temporary file beside the output; the next run removes it
// and says so.
TEST(MkfontlibRun, RemovesTheTemporaryFileAKilledRunLeft)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
    // A name made of a dot, the output's name and a six-character suffix, beside where hz16.lib
    // will go.
    const std::string left = dir.file(".hz16.lib.x7Yq2Z");
    writeTextFile(left, "the start of a library");
    // The file's modification time is moved five minutes into the past before the run.
    std::filesystem::last_write_time(left, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));

    const ProcessResult run = runProcess(kTool, {dir.file("fixture.bdf"), dir.file("hz16.lib")});
    ASSERT_TRUE(run.finished);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("mkfontlib: 已删除上次中断的写入留下的临时文件：" + left + "\n"), std::string::npos) << run.err;
    auto entries = entryNames(dir.path());
    std::sort(entries.begin(), entries.end());
    // The leftover is gone, and only the font and the new library remain.
    EXPECT_EQ(entries, (std::vector<std::string>{"fixture.bdf", "hz16.lib"}));
}

// A device or a FIFO named as a font is refused at once: nothing waits on a writer that never
// comes or reads a device without end.
TEST(MkfontlibRun, FontThatIsNoRegularFileIsRefusedAtOnce)
{
    const ScratchDirectory dir("mkfontlib-test");
    // A FIFO in the scratch folder; opening it for reading blocks until a writer appears.
    ASSERT_EQ(mkfifo(dir.file("font.fifo").c_str(), 0600), 0);
    // Covers a character device, a FIFO and a folder (the scratch folder itself), each with the
    // kind its message must name.
    const struct {
        std::string font;
        const char* kind;
    } rows[] = {{"/dev/zero", "字符设备"}, {dir.file("font.fifo"), "命名管道 (FIFO)"}, {dir.path().string(), "文件夹"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.font);
        // Each run must finish within the ten seconds passed to runProcess.
        const ProcessResult run = runProcess(kTool, {row.font, dir.file("hz16.lib")}, std::chrono::seconds(10));
        ASSERT_TRUE(run.finished) << "mkfontlib waited on " << row.font;
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.err, "mkfontlib: " + row.font + ": 是" + row.kind + ", 不是字体文件; mkfontlib 只读取普通文件\n"
                           "mkfontlib: 没有写入字库\n");
    }
    // Only the FIFO remains, so none of the three runs left hz16.lib or a temporary file.
    EXPECT_EQ(entryNames(dir.path()), std::vector<std::string>{"font.fifo"});
}

// One way of naming a font as the output, with the text the error must contain.
struct OutputCase {
    const char* name;
    // Makes in `dir` the font "font.hex" and what the output path names; returns that path.
    std::string (*make)(const ScratchDirectory& dir);
    const char* message;
};

// Writes the one-line font of A that every case uses as input and returns its path.
std::string writeFont(const ScratchDirectory& dir)
{
    writeTextFile(dir.file("font.hex"), kHexLineA + "\n");
    return dir.file("font.hex");
}

// The first four cases name font.hex itself: by its name, through sub/.., by a hard link and by a
// symbolic link. The last case names a different hex font.
const OutputCase kFontAsOutput[] = {
    {"same_name", [](const ScratchDirectory& dir) { return writeFont(dir); }, "就是输入的字体"},
    {"another_path",
     [](const ScratchDirectory& dir) {
         writeFont(dir);
         std::filesystem::create_directory(dir.file("sub"));
         return dir.file("sub/../font.hex");
     },
     "就是输入的字体 "},
    {"hard_link",
     [](const ScratchDirectory& dir) {
         std::filesystem::create_hard_link(writeFont(dir), dir.file("other.hex"));
         return dir.file("other.hex");
     },
     "就是输入的字体 "},
    {"symbolic_link",
     [](const ScratchDirectory& dir) {
         std::filesystem::create_symlink(writeFont(dir), dir.file("link.lib"));
         return dir.file("link.lib");
     },
     "就是输入的字体 "},
    // As when the last word of "mkfontlib FONT u.hex hz16.lib" is dropped.
    {"another_font",
     [](const ScratchDirectory& dir) {
         writeFont(dir);
         writeTextFile(dir.file("u.hex"), kHexLineA + "\n0042:0000007C4242427C42424242427C0000\n");
         return dir.file("u.hex");
     },
     "是一个字体, 不是字库, 不会用字库覆盖它"},
};

class MkfontlibFontAsOutput : public testing::TestWithParam<OutputCase> {};

// A font named as the output, under any name, is a mistake on the command line: it is refused
// (status 2, as for any wrong usage) and keeps every byte.
TEST_P(MkfontlibFontAsOutput, IsRefusedAndKeptWhole)
{
    const ScratchDirectory dir("mkfontlib-test");
    const std::string output = GetParam().make(dir);
    // Entries and bytes are taken before the run so the test can show that nothing was added or
    // changed.
    const auto entries = entryNames(dir.path());
    const auto before = readBytes(output);

    const ProcessResult run = runProcess(kTool, {dir.file("font.hex"), output});

    ASSERT_TRUE(run.finished);
    // Status 2, not 1, in all five cases.
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("mkfontlib: 输出文件 " + output + " "), std::string::npos) << run.err;
    EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("最后一个参数是要写入的字库文件"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(readBytes(output), before);
    // An equal count of entries shows that no temporary file or new output was left.
    EXPECT_EQ(entryNames(dir.path()).size(), entries.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, MkfontlibFontAsOutput, testing::ValuesIn(kFontAsOutput), RowName());

// What stands at the output and is no font is replaced: an older library, or any other file.
TEST(MkfontlibRun, ReplacesAnOlderLibraryOrAFileThatIsNoFont)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
    // Both a full-size old library of 0xAA bytes and a plain text file stand at output paths.
    writeTextFile(dir.file("old.lib"), std::string(kLibrarySize, '\xAA'));
    writeTextFile(dir.file("notes.txt"), "notes\n");
    for (const char* name : {"old.lib", "notes.txt"}) {
        SCOPED_TRACE(name);
        const ProcessResult run = runProcess(kTool, {dir.file("fixture.bdf"), dir.file(name)});
        ASSERT_TRUE(run.finished);
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // Only the size is checked: each file ends up holding a library of kLibrarySize bytes.
        EXPECT_EQ(readBytes(dir.file(name)).size(), kLibrarySize);
    }
}

// A font to build from, and the warning lines that stderr must hold, in order and with nothing
// else.
struct CoverageCase {
    const char* name;
    // Writes the font into `dir` and returns its path.
    std::string (*make)(const ScratchDirectory& dir);
    std::vector<std::string> warnings;
};

// Unifont with only the lines for which `keep` says yes.
std::string unifontWhere(const ScratchDirectory& dir, bool (*keep)(const std::string& codePoint))
{
    // Writes part.hex, filtering on the text before the first colon of each line; a line with no
    // colon is passed whole to keep.
    std::ifstream in(kUnifont);
    std::ofstream out(dir.file("part.hex"));
    std::string line;
    while (std::getline(in, line))
        if (keep(line.substr(0, line.find(':'))))
            out << line << '\n';
    return dir.file("part.hex");
}

bool isPrintableAsciiCode(const std::string& codePoint)
{
    // Parses the bare hex code point; 0x20 to 0x7E are the 95 printable ASCII characters.
    const long value = std::stol(codePoint, nullptr, 16);
    return value >= 0x20 && value <= 0x7E;
}

std::string warning(const char* what, int all, int written)
{
    // The missing count is derived: warning("GB2312 汉字", 6763, 2) ends with 缺 6761 个.
    return std::string("mkfontlib: 警告: ") + what + "共 " + std::to_string(all) + " 个, 字库中只有 " +
           std::to_string(written) + " 个, 缺 " + std::to_string(all - written) + " 个; 请检查选用的字体是否合适\n";
}

// In the fixture case the one printable ASCII glyph is A. Of its double-byte glyphs only those at
// leads 0xD2 and 0xB6 lie in the GB2312 hanzi rows, while alpha at 0xA6 does not, giving 2 of
// 6763.
const CoverageCase kCoverageCases[] = {
    {"two_letters_and_two_hanzi",
     [](const ScratchDirectory& dir) {
         writeTextFile(dir.file("fixture.bdf"), kBdfFixture);
         return dir.file("fixture.bdf");
     },
     {warning("可打印的 ASCII 字符", 95, 1), warning("GB2312 汉字", 6763, 2)}},
    {"without_A_and_a_hanzi",
     [](const ScratchDirectory& dir) {
         writeUnifontWithoutTwoCharacters(dir.file("partial.hex"));
         return dir.file("partial.hex");
     },
     {warning("可打印的 ASCII 字符", 95, 94), warning("GB2312 汉字", 6763, 6762)}},
    {"printable_ascii_only",
     [](const ScratchDirectory& dir) { return unifontWhere(dir, isPrintableAsciiCode); },
     {warning("GB2312 汉字", 6763, 0)}},
    {"all_but_printable_ascii",
     [](const ScratchDirectory& dir) {
         // A lambda with no captures converts to the function pointer that unifontWhere takes.
         return unifontWhere(dir, [](const std::string& codePoint) { return !isPrintableAsciiCode(codePoint); });
     },
     {warning("可打印的 ASCII 字符", 95, 0)}},
};

class MkfontlibCoverage : public testing::TestWithParam<CoverageCase> {};

// A library that lacks characters every card shows is made all the same, but the warnings say so,
// with the counts, after the summary.
TEST_P(MkfontlibCoverage, WarnsOfWhatTheLibraryLacks)
{
    const ScratchDirectory dir("mkfontlib-test");
    const std::string font = GetParam().make(dir);
    const ProcessResult run = runProcess(kTool, {font, dir.file("hz16.lib")});
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Joined in table order, so stderr must hold exactly these warnings, ASCII first, and nothing
    // more.
    std::string expected;
    for (const std::string& line : GetParam().warnings)
        expected += line;
    EXPECT_EQ(run.err, expected);
    // Despite the warnings, a full-size library is still written and the exit status is 0.
    EXPECT_EQ(readBytes(dir.file("hz16.lib")).size(), kLibrarySize);
}

INSTANTIATE_TEST_SUITE_P(Rows, MkfontlibCoverage, testing::ValuesIn(kCoverageCases), RowName());

// One command line, the expected status, and a text that the matching stream must contain.
struct UsageRun {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* output;  // found in stdout for exit code 0, in stderr otherwise
};

class MkfontlibUsage : public testing::TestWithParam<UsageRun> {};

TEST_P(MkfontlibUsage, ExitsWithUsage)
{
    const UsageRun& row = GetParam();
    const ProcessResult run = runProcess(kTool, row.args);
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(run.exitCode, row.exitCode);
    // A run with status 0 is checked on stdout and every other run on stderr.
    const std::string& text = row.exitCode == 0 ? run.out : run.err;
    EXPECT_NE(text.find(row.output), std::string::npos) << text;
}

// PROJECT_VERSION is joined to the string literals at compile time. In family_then_missing_file,
// --font takes Unifont as its value, so missing.hex is read as a font and the run fails with
// status 1, naming it. family_missing puts --font last, with no value after it.
INSTANTIATE_TEST_SUITE_P(
    Rows, MkfontlibUsage,
    testing::Values(UsageRun{"help", {"--help"}, 0, "用法: mkfontlib 字体|--font 字体族 [字体|--font 字体族]... 输出文件"},
                    UsageRun{"version", {"--version"}, 0, "mkfontlib (GlyphFeed) " PROJECT_VERSION "\n"},
                    UsageRun{"no_arguments", {}, 2,
                             "mkfontlib: 缺少参数: 需要至少一个字体和一个输出文件; 请用 mkfontlib --help 查看用法\n"},
                    UsageRun{"one_argument", {"font.hex"}, 2, "mkfontlib: 缺少参数: 需要至少一个字体和一个输出文件"},
                    UsageRun{"family_last", {"font.hex", "--font", "Unifont"}, 2,
                             "mkfontlib: 缺少参数: 输出文件 (--font Unifont 之后)"},
                    UsageRun{"family_then_missing_file", {"--font", "Unifont", "missing.hex", "hz16.lib"}, 1,
                             "missing.hex"},
                    UsageRun{"family_missing", {"hz16.lib", "--font"}, 2, "mkfontlib: 选项 --font 需要一个值"},
                    UsageRun{"unknown_option", {"--force", "a", "b"}, 2,
                             "mkfontlib: 未知选项 --force; 请用 mkfontlib --help 查看用法\n"}), RowName());

}  // namespace

}  // namespace glyphfeed
