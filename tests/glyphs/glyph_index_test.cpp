/*
 * Checks, row by row, that FontLibraryFile::glyphIndex turns a byte string into a slot offset and
 * a width or into no glyph, and that glyphs::toCodePage936 turns UTF-8 text into code page 936
 * bytes or fails. Both tests run over constant tables, and each row's name becomes its test's name
 * and its printed form.
 */
#include <gtest/gtest.h>
#include <string>

#include "code_page_936.h"
#include "font_library_file.h"

using glyphs::FontLibraryFile;
using glyphs::GlyphLocation;

namespace {

struct IndexCase {
    const char* name;
    std::string bytes;
    std::optional<GlyphLocation> expected;
};

// Lets gtest print a failing row as its name alone rather than as its raw bytes.
void PrintTo(const IndexCase& row, std::ostream* out) { *out << row.name; }

// The double-byte offsets fit index = (lead − 0xA0) × 128 + (trail − 0xA0) at 32 bytes a slot: B0
// A1 gives 16 × 128 + 1 = 2049, and 2049 × 32 = 65568; A1 81 gives 128 − 31 = 97 = 0x61, the slot
// of the single byte "a". A negative index, a 0x80 byte as lead or trail, a lone lead byte, or
// anything but exactly one character gives no glyph.
const IndexCase kIndexCases[] = {
    {"HanziB0A1", "\xB0\xA1", GlyphLocation{65'568, 2}},
    {"LetterA", "A", GlyphLocation{2'080, 1}},
    {"NulByte", std::string(1, '\0'), GlyphLocation{0, 1}},
    {"Byte7F", "\x7F", GlyphLocation{127 * 32, 1}},
    {"FirstGb2312A1A1IsIndex129", "\xA1\xA1", GlyphLocation{129 * 32, 2}},
    {"LastGb2312FEFEIsIndex12126", "\xFE\xFE", GlyphLocation{12'126 * 32, 2}},
    {"A181SharesTheSlotOfSingleByte61", "\xA1\x81", GlyphLocation{0x61 * 32, 2}},
    {"A0A5SharesTheSlotOfSingleByte05", "\xA0\xA5", GlyphLocation{5 * 32, 2}},
    {"A0A0IsIndexZero", "\xA0\xA0", GlyphLocation{0, 2}},
    {"HalfOfADoubleByteB0", "\xB0", std::nullopt},
    {"SingleByte80", "\x80", std::nullopt},
    {"Empty", "", std::nullopt},
    {"TwoSingleBytes", "AB", std::nullopt},
    {"ThreeBytes", "\xB0\xA1" "A", std::nullopt},
    {"TwoDoubleBytes", "\xB0\xA1\xB0\xA1", std::nullopt},
    {"TrailAt80", "\xB0\x80", std::nullopt},
    {"LeadAt80", "\x80\xB0", std::nullopt},
    {"TrailBelow80", "\x81\x40", std::nullopt},
    {"NegativeLead81", "\x81\x81", std::nullopt},
    {"NegativeLead9F", "\x9F\xFE", std::nullopt},
    {"NegativeLeadA0Trail9F", "\xA0\x9F", std::nullopt},
};

class GlyphIndex : public ::testing::TestWithParam<IndexCase> {};

TEST_P(GlyphIndex, GivesTheSlotOffsetAndWidthOrNoGlyph)
{
    EXPECT_EQ(FontLibraryFile::glyphIndex(GetParam().bytes), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Bytes, GlyphIndex, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A null expected value means the conversion fails: a character with no code page 936 form, or
// input that is not valid UTF-8.
struct TextCase {
    const char* name;
    const char* utf8;
    std::optional<std::string> expected;
};

void PrintTo(const TextCase& row, std::ostream* out) { *out << row.name; }

const TextCase kTextCases[] = {
    {"Letter", "A", "A"},
    {"Hanzi", "啊", "\xB0\xA1"},
    {"Punctuation", "、", "\xA1\xA2"},
    {"LatinOutsideAscii", "é", "\xA8\xA6"},
    {"EuroSignIsByte80", "€", "\x80"},
    {"ExtensionHanzi", "亖", "\x81\x81"},
    {"Mixed", "A啊", "A\xB0\xA1"},
    {"Empty", "", ""},
    {"NoCodePage936Form", "😀", std::nullopt},
    {"NotUtf8", "\xB0\xA1", std::nullopt},
    {"TruncatedUtf8", "\xE5\x95", std::nullopt},
};

class GlyphCodePage936 : public ::testing::TestWithParam<TextCase> {};

TEST_P(GlyphCodePage936, ConvertsUtf8OrFails)
{
    EXPECT_EQ(glyphs::toCodePage936(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, GlyphCodePage936, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
