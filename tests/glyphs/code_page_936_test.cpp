/*
 * Converts each row's UTF-8 text with toCodePage936 and expects its bytes, or no value when the
 * character has no code page 936 form or the UTF-8 is malformed or cut short.
 */
#include <gtest/gtest.h>
#include <string>

#include "code_page_936.h"

namespace {

struct TextCase {
    const char* name;
    const char* utf8;
    // No value means the conversion must fail as a whole rather than give partial bytes.
    std::optional<std::string> expected;
};

// Lets gtest name a failing row by its label instead of dumping the struct's raw bytes.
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
