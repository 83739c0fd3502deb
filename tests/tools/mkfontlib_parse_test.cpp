/*
 * Tests how mkfontlib reads fonts and how it fails: the line-numbered faults of readHexFont and
 * the short printable detail they echo, looksLikeHexFont's choice between the .hex reader and
 * FreeType, and loadFontFile's refusal of missing, special, oversized, non-font and broken gzip
 * files, each with the wording fontFailureText gives it. Further tables load edited copies of the
 * shared kBdfFixture to check that plain and gzipped files read alike, that glyphs are found
 * through the charset the BDF names, and where the baseline lies. The helpers replaced and gzipped
 * build the inputs, and doubleBytes supplies the character list every loadFontFile call is given.
 */
#include "bdf_fixture.h"
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_files.h"

#include "font_failure_text.h"
#include "font_file.h"
#include "font_library.h"
#include "gzip_file.h"
#include "hex_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <zlib.h>

namespace glyphfeed {

namespace {

// Only the first occurrence is replaced. A missing pattern fails the running test and returns the
// text unchanged, so an edit that no longer matches the fixture is reported instead of quietly
// testing the unedited font.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << "the fixture has no '" << from << "'";
    if (at != std::string::npos)
        text.replace(at, from.size(), to);
    return text;
}

const std::vector<DoubleByteCharacter>& doubleBytes()
{
    // Built once, on first use, and shared by every test; the error text of
    // ownedDoubleByteCharacters is discarded here.
    static const std::vector<DoubleByteCharacter> characters = [] {
        std::vector<DoubleByteCharacter> made;
        std::string error;
        ownedDoubleByteCharacters(made, error);
        return made;
    }();
    return characters;
}

// The text packed as one gzip member, as gzip writes it.
std::string gzipped(const std::string& text)
{
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of a zlib wrapper; the
    // speed level and memory level 8 affect only speed and size.
    EXPECT_EQ(deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound is the most deflate can write for this input, so a single Z_FINISH call must
    // end the stream with Z_STREAM_END; the buffer is then cut to total_out.
    std::string packed(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return packed;
}

bool printable(const std::string& text)
{
    // Only bytes 0x20 to 0x7E count; taking unsigned char keeps bytes above 0x7F from turning
    // negative.
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return c >= 0x20 && c < 0x7F; });
}

// Four hex digits of code point and 32 of bits: 16 rows of one byte each, an 8-wide glyph.
const std::string kHexA = "0041:0000000018242442427E424242420000";

struct BrokenHex {
    const char* name;
    std::string text;
    // The 1-based line the failure must name.
    std::size_t line;
    FontFault fault;
    const char* message;  // found in the words the user reads
};

// Names the row when GoogleTest prints it.
class BrokenHexFont : public testing::TestWithParam<BrokenHex> {};

// The failure names the line and the fault, and echoes no more of the line than a short, printable piece.
TEST_P(BrokenHexFont, NamesLineAndFault)
{
    const BrokenHex& row = GetParam();
    const auto font = readHexFont(row.text);
    ASSERT_FALSE(font);
    const FontFailure& failure = font.failure();
    EXPECT_EQ(failure.line, row.line);
    EXPECT_EQ(failure.fault, row.fault);
    const std::string text = fontFailureText("font.hex", failure);
    // The text must begin with the file name and the line number, each followed by ': '.
    EXPECT_TRUE(text.starts_with("font.hex:" + std::to_string(row.line) + ": ")) << text;
    EXPECT_NE(text.find(row.message), std::string::npos) << text;
    EXPECT_TRUE(printable(failure.detail)) << failure.detail;
    // At most 16 characters, each written as \xNN at worst, in quotes and with "..." after them.
    EXPECT_LE(failure.detail.size(), 16u * 4 + 5) << failure.detail;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenHexFont,
    testing::Values(
        BrokenHex{"no_colon", "0041 0000000018242442427E424242420000\n", 1, FontFault::HexNoColon, "(CODEPOINT:GLYPHBITS)"},
        BrokenHex{"code_point_not_hex", "00G1:0000000018242442427E424242420000\n", 1, FontFault::HexBadCodePoint,
                  "'00G1' 不是十六进制的码位"},
        BrokenHex{"code_point_empty", ":0000000018242442427E424242420000\n", 1, FontFault::HexBadCodePoint,
                  "'' 不是十六进制的码位"},
        BrokenHex{"code_point_with_control_bytes", "\x1b[2J\x07" + std::string(100, 'Z') + ":00\n", 1,
                  FontFault::HexBadCodePoint, "'\\x1B[2J\\x07ZZZZZZZZZZZ'... 不是十六进制的码位"},
        BrokenHex{"beyond_unicode", "110000:0000000018242442427E424242420000\n", 1, FontFault::HexBeyondUnicode,
                  "码位 110000 超出了 U+10FFFF"},
        BrokenHex{"bits_not_hex", "0041:0000000018242442427E42424242000Z\n", 1, FontFault::HexBitsNotHex, "十六进制数字"},
        BrokenHex{"eight_pixels_high", "0041:18242442427E4242\n", 1, FontFault::HexBitCount, "点阵有 16 个十六进制数字"},
        BrokenHex{"twelve_pixels_wide", "0041:" + std::string(48, '0') + "\n", 1, FontFault::HexBitCount,
                  "点阵有 48 个十六进制数字"},
        BrokenHex{"one_digit_short", "0041:0000000018242442427E42424242000\n", 1, FontFault::HexBitCount,
                  "点阵有 31 个十六进制数字"},
        // Blank lines and CRLF endings still count as lines.
        BrokenHex{"after_blank_and_crlf_lines", kHexA + "\r\n\r\n" + kHexA + "\r\n0042:00\r\n", 4,
                  FontFault::HexBitCount, "点阵有 2 个十六进制数字"},
        BrokenHex{"line_without_end", "0041:" + std::string(300, 'F'), 1, FontFault::HexLineTooLong,
                  "这一行超过 256 个字符; 开头是 '0041:FFFFFFFFFFF'..."},
        BrokenHex{"binary_after_good_lines", kHexA + "\n" + kHexA + "\n" + std::string(5000, '\0'), 3,
                  FontFault::HexLineTooLong, "开头是 '\\x00\\x00"},
        BrokenHex{"at_the_limit_read_as_a_line", kHexA + "\n" + std::string(256, '0') + "\n", 2, FontFault::HexNoColon,
                  "CODEPOINT:GLYPHBITS"},
        BrokenHex{"one_over_the_limit", kHexA + "\n" + std::string(257, '0') + "\n", 2, FontFault::HexLineTooLong,
                  "超过 256 个字符"}), RowName());

// The widest glyph makes the longest line a font has; it is read like any other.
TEST(HexFont, WidestGlyphLineIsRead)
{
    // 128 hex digits are 16 rows of 32 bits, the widest glyph; with code point 10FFFF and CRLF
    // this is the longest line a valid font has, and the glyph after it checks that reading goes
    // on.
    const auto font = readHexFont("10FFFF:" + std::string(128, 'F') + "\r\n" + kHexA + "\n");
    ASSERT_TRUE(font) << fontFailureText("font.hex", font.failure());
    EXPECT_EQ(font->glyphs.at(0x10FFFF).width, 32);
    EXPECT_EQ(font->glyphs.at(U'A').width, 8);
}

struct HexLook {
    const char* name;
    std::string text;
    bool hex;
};

class HexFontLook : public testing::TestWithParam<HexLook> {};

// Only a file whose first line that is not blank is a glyph line is read as a .hex font; anything
// else goes to FreeType, so that a file of another kind is not reported line by line as a bad .hex font.
TEST_P(HexFontLook, IsAGlyphLineFirst)
{
    EXPECT_EQ(looksLikeHexFont(GetParam().text), GetParam().hex);
}

// bits_too_few counts as a .hex line while bits_not_hex and nothing_after_colon do not: the look
// needs a hex code point (six digits pass, seven do not), a colon and hex digits after it, but not
// the right number of them.
INSTANTIATE_TEST_SUITE_P(
    Rows, HexFontLook,
    testing::Values(HexLook{"glyph_line", kHexA + "\n", true},
                    HexLook{"after_blank_crlf_lines", "\n\r\n" + kHexA + "\r\n", true},
                    HexLook{"largest_code_point_no_line_end", "10FFFF:00", true},
                    // A glyph line whose bits are the wrong number is still a .hex line, reported by its number.
                    HexLook{"bits_too_few", "0042:00\n", true},
                    HexLook{"empty", "", false},
                    HexLook{"blank_lines", "\n\r\n\n", false},
                    HexLook{"text", "hello\n", false},
                    HexLook{"no_colon", "0041 " + kHexA.substr(5) + "\n", false},
                    HexLook{"code_point_not_hex", "00G1:00\n", false},
                    HexLook{"code_point_too_long", "1234567:00\n", false},
                    HexLook{"nothing_after_colon", "0041:\n", false},
                    HexLook{"bits_not_hex", "0041:0G\n", false},
                    HexLook{"bdf", "STARTFONT 2.1\n", false},
                    HexLook{"truetype_header", std::string("\0\1\0\0\0\x0f\0\x80", 8), false}), RowName());

struct UnreadableFile {
    const char* name;
    std::string content;  // written to the font file unless it is to be something else
    // Missing creates nothing at the path, Folder a directory and Fifo a named pipe; only File
    // writes content.
    enum { File, Missing, Folder, Fifo } kind;
    FontFault fault;
    const char* message;  // found in the words the user reads
};

class UnreadableFontFile : public testing::TestWithParam<UnreadableFile> {};

// The failure names the file; a FIFO is refused at once rather than waited on for ever.
TEST_P(UnreadableFontFile, SaysWhy)
{
    const UnreadableFile& row = GetParam();
    // Each case gets its own scratch directory, so the path holds nothing left by another case.
    const ScratchDirectory dir("mkfontlib-test");
    const std::string path = dir.file("font");
    if (row.kind == UnreadableFile::File) {
        writeTextFile(path, row.content);
    } else if (row.kind == UnreadableFile::Folder) {
        std::filesystem::create_directory(path);
    } else if (row.kind == UnreadableFile::Fifo) {
        // Opening a FIFO for reading blocks while it has no writer, and nothing here writes to it,
        // so this case would hang unless loadFontFile refuses it by its type.
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    }
    const auto font = loadFontFile(path, 0, doubleBytes());
    ASSERT_FALSE(font);
    EXPECT_EQ(font.failure().fault, row.fault);
    EXPECT_EQ(font.failure().line, 0u);
    const std::string text = fontFailureText(path, font.failure());
    EXPECT_TRUE(text.starts_with(path + ": ")) << text;
    EXPECT_NE(text.find(row.message), std::string::npos) << text;
}

const char* const kNotAFont = "不是能读取的字体; mkfontlib 读取 GNU Unifont .hex, BDF, PCF, TrueType 和 OpenType 字体, "
                              "以及用 gzip 压缩的这些字体";

// A file is read as .hex only when its first line passes looksLikeHexFont, so code_point_not_hex
// and code_point_of_seven_digits go to FreeType and come back as NotAFont. hex_thai_only parses
// and then fails as NoGlyphs for holding no character the library needs. Among the gzip cases, a
// truncated member and undecodable data after the magic bytes 1F 8B are told apart.
INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableFontFile,
    testing::Values(
        UnreadableFile{"missing", "", UnreadableFile::Missing, FontFault::CannotOpen, "无法打开: 没有那个文件"},
        UnreadableFile{"folder", "", UnreadableFile::Folder, FontFault::NotRegular, "是文件夹, 不是字体文件"},
        UnreadableFile{"fifo", "", UnreadableFile::Fifo, FontFault::NotRegular, "是命名管道 (FIFO), 不是字体文件"},
        UnreadableFile{"empty", "", UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"blank_lines_only", "\n\n", UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"text", "hello\n", UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"code_point_not_hex", "00G1:" + kHexA.substr(5) + "\n", UnreadableFile::File, FontFault::NotAFont,
                       kNotAFont},
        UnreadableFile{"binary", std::string(3000, '\x7f'), UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"gzipped_text", gzipped("not a font at all\n"), UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"code_point_of_seven_digits", "4E00000:" + kHexA.substr(5) + "\n",
                       UnreadableFile::File, FontFault::NotAFont, kNotAFont},
        UnreadableFile{"hex_thai_only", "0E01:" + kHexA.substr(5) + "\n", UnreadableFile::File, FontFault::NoGlyphs,
                       "字体中没有字库所需字符的字形"},
        UnreadableFile{"bdf_without_glyphs", replaced(kBdfFixture.substr(0, kBdfFixture.find("STARTCHAR A")), "CHARS 6", "CHARS 0") + "ENDFONT\n",
                       UnreadableFile::File, FontFault::NoGlyphs, "字体中没有字库所需字符的字形"},
        UnreadableFile{"gzip_cut_short", gzipped(kBdfFixture).substr(0, 40), UnreadableFile::File, FontFault::GzipEndsEarly,
                       "gzip 数据不完整"},
        UnreadableFile{"gzip_not_deflated", "\x1f\x8bgarbage", UnreadableFile::File, FontFault::GzipInvalid,
                       "不是有效的 gzip 文件: "},
        UnreadableFile{"bdf_cut_inside_a_glyph", kBdfFixture.substr(0, kBdfFixture.find("ENDCHAR")),
                       UnreadableFile::File, FontFault::FreeTypeCannotRead, "FreeType 无法读取: "},
        UnreadableFile{"bdf_bitmap_before_bbx", replaced(kBdfFixture, "BBX 16 1 0 0\nBITMAP", "BITMAP"),
                       UnreadableFile::File, FontFault::FreeTypeCannotRead, "`BBX' field missing"},
        UnreadableFile{"bdf_20_pixels_high", replaced(kBdfFixture, "FONTBOUNDINGBOX 16 16 0 -2", "FONTBOUNDINGBOX 16 20 0 -4"),
                       UnreadableFile::File, FontFault::NoSixteenPixels, "没有 16 像素高的点阵, 只有 "},
        UnreadableFile{"bdf_unknown_charset", replaced(replaced(kBdfFixture, "\"ISO10646\"", "\"KOI8\""), "\"1\"", "\"R\""),
                       UnreadableFile::File, FontFault::UnknownCharset, "字形按 KOI8-R 编码"}), RowName());

TEST(FontFailureText, NamesTheFamilyAloneForAFontThatWasNotFound)
{
    // For a family no file is named, so the text has no 'name: ' prefix and quotes the family as
    // given.
    EXPECT_EQ(fontFailureText("Some Family", FontFailure(FontFault::NoSuchFamily, 0, "Some Family")),
              "没有安装字体族 'Some Family' 的字体 (fc-list : family 列出已安装的字体族)");
    FontFailure sizes(FontFault::FamilyWithoutSixteenPixels, 0, "WenQuanYi Bitmap Song");
    sizes.sizes = {13, 15};
    EXPECT_EQ(fontFailureText("WenQuanYi Bitmap Song", sizes),
              "字体族 'WenQuanYi Bitmap Song' 没有 16 像素的大小, 只有 13, 15 像素的");
}

// A file larger than any font is refused by its size, before a byte of it is read (the file is
// sparse, so that it costs the disk nothing).
TEST(FontFile, LargerThanAnyFontIsRefusedUnread)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("font.hex"), kHexA + "\n");
    // resize_file extends the file to one byte over kLargestFontFile without writing those bytes.
    // The result is a sparse file whose length alone must cause FileTooLarge.
    std::filesystem::resize_file(dir.file("font.hex"), kLargestFontFile + 1);
    const auto font = loadFontFile(dir.file("font.hex"), 0, doubleBytes());
    ASSERT_FALSE(font);
    EXPECT_EQ(font.failure().fault, FontFault::FileTooLarge);
    EXPECT_EQ(fontFailureText("font.hex", font.failure()), "font.hex: 大于 256 MiB, 不会是 16 像素的字体");
}

TEST(FontFailureText, AsksToWaitForAFontThatChangedWhileItWasRead)
{
    EXPECT_EQ(fontFailureText("font.hex", FontFailure(FontFault::Changing)),
              "font.hex: 读取时文件在变化, 可能还在写入; 请等它写完后再试");
}

// A gzip bomb would fill the memory as surely as a file without line ends.
TEST(GzippedFont, UnpackingStopsPastTheLargestFont)
{
    const ScratchDirectory dir("mkfontlib-test");
    // Repeated zeros deflate to a tiny file, so only a limit on unpacked bytes can stop it; one
    // byte over kLargestUnpackedFont must give GzipTooLarge.
    writeTextFile(dir.file("font.gz"), gzipped(std::string(kLargestUnpackedFont + 1, '0')));
    const auto font = loadFontFile(dir.file("font.gz"), 0, doubleBytes());
    ASSERT_FALSE(font);
    EXPECT_EQ(font.failure().fault, FontFault::GzipTooLarge);
    EXPECT_NE(fontFailureText("font.gz", font.failure()).find("解压后大于 64 MiB"), std::string::npos);
}

struct PlainAndGzipped {
    const char* name;
    std::string text;
};

class GzippedFontFile : public testing::TestWithParam<PlainAndGzipped> {};

TEST_P(GzippedFontFile, ReadsLikeThePlainFile)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("font"), GetParam().text);
    writeTextFile(dir.file("font.gz"), gzipped(GetParam().text));
    const auto plainRead = loadFontFile(dir.file("font"), 0, doubleBytes());
    const auto unpackedRead = loadFontFile(dir.file("font.gz"), 0, doubleBytes());
    ASSERT_TRUE(plainRead) << fontFailureText("font", plainRead.failure());
    ASSERT_TRUE(unpackedRead) << fontFailureText("font.gz", unpackedRead.failure());
    const Font& plain = *plainRead;
    const Font& unpacked = *unpackedRead;
    // Only the ascent, the set of code points, and each glyph's rows and top are compared.
    EXPECT_EQ(unpacked.ascent, plain.ascent);
    ASSERT_EQ(unpacked.glyphs.size(), plain.glyphs.size());
    for (const auto& [codePoint, glyph] : plain.glyphs) {
        ASSERT_EQ(unpacked.glyphs.count(codePoint), 1u);
        EXPECT_EQ(unpacked.glyphs.at(codePoint).rows, glyph.rows);
        EXPECT_EQ(unpacked.glyphs.at(codePoint).top, glyph.top);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, GzippedFontFile,
    testing::Values(PlainAndGzipped{"hex", kHexA + "\n0042:0000007C4242427C42424242427C0000\n"},
                    PlainAndGzipped{"bdf", kBdfFixture}), RowName());

// The scratch directory is removed on return, after the Font is in memory. On failure an empty
// Font is returned, so later expectations fail instead of dereferencing nothing.
Font loadFixture(const std::string& text)
{
    const ScratchDirectory dir("mkfontlib-test");
    writeTextFile(dir.file("font.bdf"), text);
    const auto font = loadFontFile(dir.file("font.bdf"), 0, doubleBytes());
    EXPECT_TRUE(font) << fontFailureText("font.bdf", font.failure());
    return font ? *font : Font();
}

struct Charset {
    const char* name;
    std::string font;
    std::vector<char32_t> present;
    std::vector<char32_t> absent;
};

std::string gb2312Fixture()
{
    std::string text = replaced(kBdfFixture, "\"ISO10646\"", "\"GB2312.1980\"");
    text = replaced(text, "\"1\"", "\"0\"");
    text = replaced(text, "ENCODING 19969", "ENCODING 13857");  // 0x3621: bytes B6 A1, U+4E01
    text = replaced(text, "ENCODING 65", "ENCODING 8481");      // 0x2121: bytes A1 A1, U+3000
    return replaced(text, "ENCODING 945", "ENCODING 42");       // below the GB2312 rows: no character
}

class FontCharset : public testing::TestWithParam<Charset> {};

// X fonts number their glyphs by the charset they name; each character is found by its own number.
TEST_P(FontCharset, FindsEachCharacterByItsNumber)
{
    const Charset& row = GetParam();
    const Font font = loadFixture(row.font);
    for (char32_t c : row.present)
        EXPECT_EQ(font.glyphs.count(c), 1u) << "U+" << std::hex << static_cast<unsigned>(c);
    for (char32_t c : row.absent)
        EXPECT_EQ(font.glyphs.count(c), 0u) << "U+" << std::hex << static_cast<unsigned>(c);
}

// In the gb2312 row, glyphs keep only the characters their GB2312 numbers stand for, so A and
// U+4E00 are absent though the fixture draws them. The iso8859_2 row keeps ASCII alone, and a BDF
// with its properties block removed is read as Unicode.
INSTANTIATE_TEST_SUITE_P(
    Rows, FontCharset,
    testing::Values(
        Charset{"iso10646", kBdfFixture, {U'A', U'B', U'\u4E00', U'\u4E01', U'\u03B1'}, {U'C'}},
        Charset{"gb2312", gb2312Fixture(), {U'\u4E01', U'\u3000'}, {U'*', U'\u03B1', U'A', U'\u4E00'}},
        Charset{"iso8859_2_ascii_only", replaced(replaced(kBdfFixture, "\"ISO10646\"", "\"ISO8859\""), "\"1\"", "\"2\""),
                {U'A', U'B'},
                {U'\u4E00', U'\u03B1'}},
        Charset{"no_charset_is_unicode",
                replaced(kBdfFixture, "STARTPROPERTIES 2\nCHARSET_REGISTRY \"ISO10646\"\nCHARSET_ENCODING \"1\"\nENDPROPERTIES\n", ""),
                {U'A', U'\u4E01', U'\u03B1'}, {}}), RowName());

struct Baseline {
    const char* name;
    std::string font;
    int ascent;
};

class FontBaseline : public testing::TestWithParam<Baseline> {};

TEST_P(FontBaseline, LiesWhereTheFontsLinesPutIt)
{
    EXPECT_EQ(loadFixture(GetParam().font).ascent, GetParam().ascent);
}

// 16 rows with 2 below the baseline leave 14 above, and 3 below leave 13. The 18-row box also
// declares PIXEL_SIZE 16, which raises the property count to 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, FontBaseline,
    testing::Values(
        Baseline{"box_16_high_2_below", kBdfFixture, 14},
        Baseline{"box_16_high_3_below", replaced(kBdfFixture, "FONTBOUNDINGBOX 16 16 0 -2", "FONTBOUNDINGBOX 16 16 0 -3"), 13},
        // Lines taller than 16 rows (as WenQuanYi's 18) get the usual cell: 14 rows above the baseline.
        Baseline{"box_18_high_4_below",
                 replaced(replaced(kBdfFixture, "FONTBOUNDINGBOX 16 16 0 -2", "FONTBOUNDINGBOX 16 18 0 -5"),
                          "STARTPROPERTIES 2", "STARTPROPERTIES 3\nPIXEL_SIZE 16"),
                 14}), RowName());

// A glyph without BBX after one whose ink starts left of its origin takes nothing over from it.
TEST(BdfFont, GlyphWithoutBbxAfterLeftOverhangKeepsItsOwnWidth)
{
    // A gets advance 6 and ink starting one column left of its origin. The second edit strips the
    // BBX and bitmap of the glyph with advance 16 and gives it advance 8, so B must come out with
    // left 0 rather than A's -1.
    std::string text = replaced(kBdfFixture, "DWIDTH 8 0\nBBX 6 10 1 0", "DWIDTH 6 0\nBBX 6 10 -1 0");
    text = replaced(text, "DWIDTH 16 0\nBBX 16 1 0 0\nBITMAP\nFFFF\n", "DWIDTH 8 0\n");
    const Font font = loadFixture(text);
    ASSERT_EQ(font.glyphs.count(U'A'), 1u);
    ASSERT_EQ(font.glyphs.count(U'B'), 1u);
    EXPECT_EQ(font.glyphs.at(U'A').left, -1);
    EXPECT_EQ(font.glyphs.at(U'B').left, 0);
    EXPECT_EQ(font.glyphs.at(U'B').advance, 8);

    // Both must then be placed in the library: two single-byte glyphs written and none too large.
    LibraryTally tally;
    buildFontLibrary({&font}, doubleBytes(), {}, tally);
    EXPECT_EQ(tally.singleByteWritten, 2);
    EXPECT_EQ(tally.tooLarge, 0);
}

}  // namespace

namespace {

// What a font for the cards must cover, counted over the library's own characters.
TEST(Coverage, CountsTheHanziOfGb2312AndThePrintableAscii)
{
    // count_if counts the library's own double-byte characters that isGb2312Hanzi accepts, and the
    // loop counts the printable values among 0 to 127; both must match the constants coverage is
    // judged by.
    const auto hanzi = std::count_if(doubleBytes().begin(), doubleBytes().end(), isGb2312Hanzi);
    EXPECT_EQ(hanzi, kGb2312Hanzi);
    int printable = 0;
    for (int value = 0; value < 128; ++value)
        printable += isPrintableAscii(value);
    EXPECT_EQ(printable, kPrintableAscii);
}

}  // namespace

}  // namespace glyphfeed
