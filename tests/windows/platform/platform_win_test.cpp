// The platform helpers on Windows: UTF-8 to UTF-16 and back, and the system's own words for an error
// code that has none of its own.
#include "system_error.h"
#include "table_rows.h"
#include "utf16_text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>

namespace glyphfeed {

namespace {

struct TextCase {
    const char* name;
    std::string utf8;
    std::wstring utf16;
};

const TextCase kTextCases[] = {
    {"Empty", "", L""},
    {"Device", "\\\\.\\COM12", L"\\\\.\\COM12"},
    {"ChineseFileName", "C:\\\xE5\xAD\x97\xE5\xBA\x93\\hz16.lib", L"C:\\\u5B57\u5E93\\hz16.lib"},
    // Beyond the Basic Multilingual Plane: two UTF-16 units, a surrogate pair.
    {"SurrogatePair", "\xF0\xA0\x80\x80", L"\xD840\xDC00"},
    {"NulInside", std::string("a\0b", 3), std::wstring(L"a\0b", 3)},
};

class Utf16Text : public testing::TestWithParam<TextCase> {};

TEST_P(Utf16Text, GoesBothWaysUnchanged)
{
    const TextCase& row = GetParam();
    EXPECT_EQ(wideText(row.utf8), row.utf16);
    EXPECT_EQ(strictWideText(row.utf8), std::optional<std::wstring>(row.utf16));
    EXPECT_EQ(utf8Text(row.utf16), row.utf8);
}

INSTANTIATE_TEST_SUITE_P(Texts, Utf16Text, testing::ValuesIn(kTextCases), RowName());

struct InvalidCase {
    const char* name;
    std::string utf8;
};

// Each row has one fault after a valid "a".
const InvalidCase kInvalidCases[] = {
    {"LoneContinuationByte", "a\x80"},
    {"TruncatedSequence", "a\xE5\xAD"},
    {"CodePage936Bytes", "a\xB0\xA1"},
    {"OverlongSlash", "a\xC0\xAF"},
};

class InvalidUtf8 : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidUtf8, IsRefusedStrictlyAndOtherwiseMarkedAsReplaced)
{
    const std::string& utf8 = GetParam().utf8;
    EXPECT_EQ(strictWideText(utf8), std::nullopt);
    const std::wstring wide = wideText(utf8);
    ASSERT_GE(wide.size(), 2u);
    EXPECT_EQ(wide.front(), L'a');
    EXPECT_NE(wide.find(L'\xFFFD'), std::wstring::npos);
}

INSTANTIATE_TEST_SUITE_P(Texts, InvalidUtf8, testing::ValuesIn(kInvalidCases), RowName());

// Codes the programs do not meet, which have no words of their own.
TEST(SystemErrorText, OfAnUnknownCodeIsTheSystemsMessageOnOneLineWithItsNumber)
{
    for (const int code : {ERROR_INVALID_PRINTER_NAME, ERROR_NO_NETWORK, ERROR_SERVICE_DISABLED}) {
        SCOPED_TRACE(code);
        const std::string text = systemErrorText(code);
        const std::string number = " (error " + std::to_string(code) + ")";
        ASSERT_GT(text.size(), number.size()) << text;
        EXPECT_EQ(text.substr(text.size() - number.size()), number);
        EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << text;
        EXPECT_NE(text[text.size() - number.size() - 1], ' ') << text;
    }
}

TEST(SystemErrorText, OfACodeWithoutAMessageIsTheNumberAlone)
{
    EXPECT_EQ(systemErrorText(0x2000FFFF), "error 536936447");
}

} // namespace

}  // namespace glyphfeed
