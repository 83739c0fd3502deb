/*
 * Checks the hex digit helpers. upperHexValue accepts only 0-9 and A-F, hexValue also accepts
 * lowercase, and kUpperHexDigits maps a value back to its digit. appendHexByte writes two digits
 * and parseUpperHex reads up to eight uppercase digits back into a 32-bit value.
 */
#include "hex_digits.h"

#include <gtest/gtest.h>

namespace glyphfeed {

namespace {

TEST(HexDigits, OnTheLineOnlyUppercaseCounts)
{
    const std::string digits = "0123456789ABCDEF";
    for (int value = 0; value < 16; ++value) {
        const char digit = digits[static_cast<std::size_t>(value)];
        EXPECT_EQ(upperHexValue(digit), value);
        EXPECT_EQ(hexValue(digit), value);
        EXPECT_EQ(kUpperHexDigits[value], digit);
    }
    EXPECT_EQ(upperHexValue('a'), -1);
    EXPECT_EQ(hexValue('a'), 10);
    EXPECT_EQ(hexValue('f'), 15);
    // These are the characters just beside each digit range: '/' before '0', ':' after '9', '@'
    // before 'A' and '`' before 'a'.
    for (const char c : {'G', 'g', '/', ':', '@', '`', ' ', '\0'}) {
        EXPECT_EQ(hexValue(c), -1) << c;
        EXPECT_EQ(upperHexValue(c), -1) << c;
    }
}

TEST(HexDigits, ParseAndAppendAreInverse)
{
    std::string text;
    for (int byte = 0; byte < 256; ++byte) {
        text.clear();
        appendHexByte(text, static_cast<std::uint8_t>(byte));
        ASSERT_EQ(text.size(), 2u);
        EXPECT_EQ(parseUpperHex(text), static_cast<std::uint32_t>(byte)) << text;
    }
    EXPECT_EQ(parseUpperHex("07F8"), 0x07F8u);
    EXPECT_EQ(parseUpperHex("FFFFFFFF"), 0xFFFFFFFFu);
    EXPECT_FALSE(parseUpperHex(""));
    // Nine digits are refused because they can exceed 32 bits, and lowercase is refused here even
    // though hexValue accepts it.
    EXPECT_FALSE(parseUpperHex("123456789"));
    EXPECT_FALSE(parseUpperHex("07f8"));
}

} // namespace

}  // namespace glyphfeed
