#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "code_page_936.h"
#include "glyph_slot.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

struct TextCase {
    const char* name;
    const char* utf8;
    std::optional<std::string> expected;
};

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

class CodePage936Text : public ::testing::TestWithParam<TextCase> {};

TEST_P(CodePage936Text, ConvertsUtf8OrFails)
{
    EXPECT_EQ(toCodePage936(GetParam().utf8), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CodePage936Text, ::testing::ValuesIn(kTextCases), RowName());

std::vector<DoubleByteCharacter> ownedCharacters()
{
    std::vector<DoubleByteCharacter> characters;
    std::string error;
    EXPECT_TRUE(ownedDoubleByteCharacters(characters, error)) << error;
    return characters;
}

std::string utf8Of(char32_t c)
{
    std::string text;
    if (c < 0x80) {
        text += static_cast<char>(c);
    } else if (c < 0x800) {
        text += static_cast<char>(0xC0 | c >> 6);
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        text += static_cast<char>(0xE0 | c >> 12);
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | c >> 18);
        text += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        text += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    return text;
}

// Known answers from the GB2312 code chart (rows 1 to 87 of lead bytes 0xA1 to 0xF7).
TEST(CodePage936Owned, HoldsKnownCharactersAndLacksUnassignedOnes)
{
    const auto characters = ownedCharacters();
    const auto find = [&](int lead, int trail) {
        return std::find_if(characters.begin(), characters.end(),
                            [&](const DoubleByteCharacter& c) { return c.lead == lead && c.trail == trail; });
    };
    const DoubleByteCharacter known[] = {
        {0xA1, 0xA1, U'\u3000'},  // ideographic space, the first code
        {0xA3, 0xC1, U'\uFF21'},  // fullwidth A
        {0xA6, 0xC1, U'\u03B1'},  // Greek alpha
        {0xB0, 0xA1, U'\u554A'},  // 啊, the first hanzi
        {0xD2, 0xBB, U'\u4E00'},  // 一
        {0xF7, 0xFE, U'\u9F44'},  // 齄, the last hanzi
    };
    for (const DoubleByteCharacter& c : known) {
        SCOPED_TRACE(testing::Message() << std::hex << int(c.lead) << ' ' << int(c.trail));
        const auto found = find(c.lead, c.trail);
        ASSERT_NE(found, characters.end());
        EXPECT_EQ(*found, c);
    }
    // Lead 0xAA begins the rows that the code page leaves to the user; 0xD7FA to 0xD7FE are unassigned.
    EXPECT_EQ(find(0xAA, 0xA1), characters.end());
    EXPECT_EQ(find(0xD7, 0xFA), characters.end());
    // The 7,445 characters of GB2312 and the few that code page 936 adds in its rows.
    EXPECT_GE(characters.size(), 7445u);
    EXPECT_LT(characters.size(), 94u * 94u);
}

TEST(CodePage936Owned, ComeInTheOrderOfTheirBytes)
{
    const auto characters = ownedCharacters();
    EXPECT_TRUE(std::is_sorted(characters.begin(), characters.end(), [](const auto& a, const auto& b) {
        return a.lead * 256 + a.trail < b.lead * 256 + b.trail;
    }));
    EXPECT_TRUE(std::all_of(characters.begin(), characters.end(), [](const DoubleByteCharacter& c) {
        return c.lead >= 0xA1 && c.lead <= 0xFE && c.trail >= 0xA1 && c.trail <= 0xFE;
    }));
}

// Both directions agree: each character's Unicode form goes back to its own two bytes.
TEST(CodePage936Owned, EveryCharacterConvertsBackToItsBytes)
{
    for (const DoubleByteCharacter& c : ownedCharacters()) {
        const std::string bytes{static_cast<char>(c.lead), static_cast<char>(c.trail)};
        const auto back = toCodePage936(utf8Of(c.codePoint));
        if (back != bytes)
            ADD_FAILURE() << std::hex << "bytes " << int(c.lead) << ' ' << int(c.trail) << " decode to U+"
                          << static_cast<unsigned>(c.codePoint) << ", which does not go back to them";
    }
}

// GBK's characters whose slot no other character reaches: trail bytes 0x81 to 0xA0, never lead 0xA1,
// whose trails below 0xA0 would land in the single-byte characters' slots.
TEST(CodePage936Extension, HoldsTheCharactersWithSlotsOfTheirOwnOutsideTheGb2312Rows)
{
    std::vector<DoubleByteCharacter> characters;
    std::string error;
    ASSERT_TRUE(extensionCharactersWithSlots(characters, error)) << error;
    EXPECT_NE(std::find(characters.begin(), characters.end(), DoubleByteCharacter{0xAA, 0x81, U'\u734A'}),
              characters.end());   // 獊
    EXPECT_NE(std::find(characters.begin(), characters.end(), DoubleByteCharacter{0xB0, 0x81, U'\u769D'}),
              characters.end());   // 皝
    EXPECT_TRUE(std::all_of(characters.begin(), characters.end(), [](const DoubleByteCharacter& c) {
        const std::string bytes{static_cast<char>(c.lead), static_cast<char>(c.trail)};
        return c.lead >= 0xA2 && c.trail >= 0x81 && c.trail <= 0xA0 && glyphSlot(bytes).has_value();
    }));
    EXPECT_TRUE(std::is_sorted(characters.begin(), characters.end(), [](const auto& a, const auto& b) {
        return a.lead * 256 + a.trail < b.lead * 256 + b.trail;
    }));
    // About 2,700 characters, many of them rare characters of names and places.
    EXPECT_GT(characters.size(), 2500u);
    EXPECT_LT(characters.size(), 93u * 32u);
}

}  // namespace

}  // namespace glyphfeed
