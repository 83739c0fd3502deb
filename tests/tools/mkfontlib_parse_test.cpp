#include "bdf_fixture.h"
#include "scratch_directory.h"
#include "test_files.h"

#include "bdf_font.h"
#include "font_file.h"
#include "hex_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

using namespace mkfontlib;

namespace {

// The 1-based number of the line on which the first `marker` in `text` ends.
std::size_t lineOf(const std::string& text, const std::string& marker)
{
    const std::size_t at = text.find(marker);
    if (at == std::string::npos || marker.empty())
        return 0;
    const auto end = text.begin() + static_cast<long>(at + marker.size() - 1);
    return 1 + static_cast<std::size_t>(std::count(text.begin(), end, '\n'));
}

std::size_t lastLineOf(const std::string& text)
{
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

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
    static const std::vector<DoubleByteCharacter> characters = [] {
        std::vector<DoubleByteCharacter> made;
        std::string error;
        ownedDoubleByteCharacters(made, error);
        return made;
    }();
    return characters;
}

const std::string kHexA = "0041:0000000018242442427E424242420000";

struct BrokenHex {
    const char* name;
    std::string text;
    std::size_t line;
    const char* message;
};

// Names the row when GoogleTest prints it.
void PrintTo(const BrokenHex& row, std::ostream* os) { *os << row.name; }

class BrokenHexFont : public testing::TestWithParam<BrokenHex> {};

TEST_P(BrokenHexFont, NamesLineAndFault)
{
    const BrokenHex& row = GetParam();
    std::istringstream in(row.text);
    Font font;
    FontError error;
    EXPECT_FALSE(readHexFont(in, font, error));
    EXPECT_EQ(error.line, row.line);
    EXPECT_NE(error.message.find(row.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenHexFont,
    testing::Values(
        BrokenHex{"no_colon", "0041 0000000018242442427E424242420000\n", 1, "CODEPOINT:GLYPHBITS"},
        BrokenHex{"code_point_not_hex", "00G1:0000000018242442427E424242420000\n", 1, "not a hexadecimal code point"},
        BrokenHex{"code_point_empty", ":0000000018242442427E424242420000\n", 1, "not a hexadecimal code point"},
        BrokenHex{"beyond_unicode", "110000:0000000018242442427E424242420000\n", 1, "beyond U+10FFFF"},
        BrokenHex{"bits_not_hex", "0041:0000000018242442427E42424242000Z\n", 1, "hexadecimal digits"},
        BrokenHex{"eight_pixels_high", "0041:18242442427E4242\n", 1, "has 16 hex digits"},
        BrokenHex{"twelve_pixels_wide", "0041:" + std::string(48, '0') + "\n", 1, "has 48 hex digits"},
        BrokenHex{"one_digit_short", "0041:0000000018242442427E42424242000\n", 1, "has 31 hex digits"},
        // Blank lines and CRLF endings still count as lines.
        BrokenHex{"after_blank_and_crlf_lines", kHexA + "\r\n\r\n" + kHexA + "\r\n0042:00\r\n", 4, "has 2 hex digits"}),
    [](const testing::TestParamInfo<BrokenHex>& info) { return std::string(info.param.name); });

struct BrokenBdf {
    const char* name;
    std::string from;    // the one fault: this part of the fixture ...
    std::string to;      // ... becomes this
    std::string marker;  // the error names the line on which this text ends; empty for the last line
    const char* message;
};

void PrintTo(const BrokenBdf& row, std::ostream* os) { *os << row.name; }

class BrokenBdfFont : public testing::TestWithParam<BrokenBdf> {};

TEST_P(BrokenBdfFont, NamesLineAndFault)
{
    const BrokenBdf& row = GetParam();
    const std::string text = replaced(kBdfFixture, row.from, row.to);
    std::istringstream in(text);
    Font font;
    FontError error;
    EXPECT_FALSE(readBdfFont(in, doubleBytes(), font, error));
    EXPECT_EQ(error.line, row.marker.empty() ? lastLineOf(text) : lineOf(text, row.marker));
    EXPECT_NE(error.message.find(row.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenBdfFont,
    testing::Values(
        BrokenBdf{"font_box_20_high", "FONTBOUNDINGBOX 16 16 0 -2", "FONTBOUNDINGBOX 16 20 0 -4", "FONTBOUNDINGBOX",
                  "20 pixels high"},
        BrokenBdf{"font_box_not_a_number", "FONTBOUNDINGBOX 16 16 0 -2", "FONTBOUNDINGBOX 16 x 0 -2", "FONTBOUNDINGBOX",
                  "not a number"},
        BrokenBdf{"glyph_17_high", "BBX 6 10 1 0", "BBX 6 17 1 0", "BBX 6 17", "16-pixel-high box"},
        BrokenBdf{"glyph_below_box", "BBX 6 10 1 0", "BBX 6 10 1 -3", "BBX 6 10 1 -3", "16-pixel-high box"},
        BrokenBdf{"glyph_above_box", "BBX 14 1 1 5", "BBX 14 1 1 14", "BBX 14 1 1 14", "16-pixel-high box"},
        BrokenBdf{"bbx_not_a_number", "BBX 6 10 1 0", "BBX 6 ten 1 0", "BBX 6 ten", "not a number"},
        BrokenBdf{"bbx_offset_beyond_range", "BBX 6 10 1 0", "BBX 6 10 1 -9223372036854775807", "BBX 6 10 1 -9",
                  "out of range"},
        BrokenBdf{"bbx_too_few_numbers", "BBX 6 10 1 0", "BBX 6 10", "BBX 6 10\n", "needs 4 numbers"},
        BrokenBdf{"row_short", "BITMAP\n30\n", "BITMAP\n3\n", "BITMAP\n3\n", "hex digits"},
        BrokenBdf{"row_not_hex", "BITMAP\n30\n", "BITMAP\n3G\n", "3G", "hex digits"},
        BrokenBdf{"row_missing", "FC\n84\n84\n84\n84\n84\nENDCHAR", "FC\n84\n84\n84\n84\nENDCHAR", "FC\n84\n84\n84\n84\nENDCHAR",
                  "has 9 bitmap rows"},
        BrokenBdf{"row_extra", "BITMAP\nFFFC\nENDCHAR", "BITMAP\nFFFC\nFFFC\nENDCHAR", "FFFC\nFFFC", "expected ENDCHAR"},
        BrokenBdf{"endchar_missing", "BITMAP\nFFFF\nENDCHAR\n", "", "STARTCHAR uni4E00", "ENDCHAR missing"},
        BrokenBdf{"bitmap_before_bbx", "BBX 16 1 0 0\nBITMAP", "BITMAP", "B\nENCODING 66\nDWIDTH 16 0\nBITMAP",
                  "BITMAP before BBX"},
        BrokenBdf{"glyph_before_font_box", "FONTBOUNDINGBOX 16 16 0 -2\n", "", "STARTCHAR A", "before FONTBOUNDINGBOX"},
        BrokenBdf{"unknown_charset", "\"ISO10646\"", "\"KOI8\"", "KOI8", "KOI8-1"},
        BrokenBdf{"cut_inside_glyph", "90\n90\n90\n68\nENDCHAR\nSTARTCHAR unencoded\nENCODING -1\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR\nENDFONT\n", "", "", "ends inside glyph 'alpha'"},
        BrokenBdf{"endfont_missing", "ENDFONT\n", "", "", "ends before ENDFONT"}),
    [](const testing::TestParamInfo<BrokenBdf>& info) { return std::string(info.param.name); });

struct UnreadableFile {
    const char* name;
    std::string content;  // written to the font file unless it is to be missing or a folder
    enum { File, Missing, Folder } kind;
    const char* message;
};

void PrintTo(const UnreadableFile& row, std::ostream* os) { *os << row.name; }

class UnreadableFontFile : public testing::TestWithParam<UnreadableFile> {};

TEST_P(UnreadableFontFile, SaysWhy)
{
    const UnreadableFile& row = GetParam();
    const ScratchDirectory dir("mkfontlib-test");
    const std::string path = dir.file("font");
    if (row.kind == UnreadableFile::File)
        writeTextFile(path, row.content);
    else if (row.kind == UnreadableFile::Folder)
        std::filesystem::create_directory(path);
    Font font;
    FontError error;
    EXPECT_FALSE(loadFontFile(path, doubleBytes(), font, error));
    EXPECT_EQ(error.line, 0u);
    EXPECT_NE(error.message.find(row.message), std::string::npos) << error.message;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, UnreadableFontFile,
    testing::Values(UnreadableFile{"missing", "", UnreadableFile::Missing, "cannot open: No such file"},
                    UnreadableFile{"folder", "", UnreadableFile::Folder, "is a directory"},
                    UnreadableFile{"empty", "", UnreadableFile::File, "holds no glyphs"},
                    UnreadableFile{"blank_lines_only", "\n\n", UnreadableFile::File, "holds no glyphs"},
                    UnreadableFile{"bdf_without_glyphs",
                                   "STARTFONT 2.1\nFONTBOUNDINGBOX 16 16 0 -2\nCHARS 0\nENDFONT\n",
                                   UnreadableFile::File, "holds no glyphs"},
                    UnreadableFile{"gzip", std::string("\x1f\x8b\x08\x00", 4), UnreadableFile::File, "gunzip"}),
    [](const testing::TestParamInfo<UnreadableFile>& info) { return std::string(info.param.name); });

// Old X fonts number their glyphs by GB2312 code rather than by Unicode.
TEST(BdfFont, Gb2312EncodedFontIsReadByCharacter)
{
    std::string text = replaced(kBdfFixture, "\"ISO10646\"", "\"GB2312.1980\"");
    text = replaced(text, "\"1\"", "\"0\"");
    text = replaced(text, "ENCODING 19969", "ENCODING 13857");  // 0x3621: bytes B6 A1, U+4E01
    text = replaced(text, "ENCODING 65", "ENCODING 8481");      // 0x2121: bytes A1 A1, U+3000
    text = replaced(text, "ENCODING 945", "ENCODING 42");       // below the GB2312 rows: no character
    std::istringstream in(text);
    Font font;
    FontError error;
    ASSERT_TRUE(readBdfFont(in, doubleBytes(), font, error)) << error.line << ": " << error.message;
    EXPECT_EQ(font.count(U'\u4E01'), 1u);
    EXPECT_EQ(font.count(U'\u3000'), 1u);
    EXPECT_EQ(font.count(U'*'), 0u);
    EXPECT_EQ(font.count(U'\u03B1'), 0u);
}

}  // namespace
