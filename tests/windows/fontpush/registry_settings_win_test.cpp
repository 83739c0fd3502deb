// The link settings where Windows keeps them: values written with the registry's own functions under
// HKEY_CURRENT_USER\Software\Taviq\GlyphFeed1, read by the rules the settings file is read by.
#include <gtest/gtest.h>

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "registry_settings.h"
#include "table_rows.h"

namespace glyphfeed {

namespace {

struct StoredValue {
    const wchar_t* name;
    DWORD type;
    std::wstring text;  // REG_SZ, REG_EXPAND_SZ
    DWORD number = 0;   // REG_DWORD
};

// read holds the settings expected back, with the defaults 64, 1, 28800, 0 for every value absent
// or not taken.
struct RegistryCase {
    const char* name;
    bool key;  // whether the key exists at all
    std::vector<StoredValue> values;
    LinkSettings read;
};

// Compares the four fields as one array so that a mismatch prints all four at once.
std::array<int, 4> valuesOf(const LinkSettings& settings)
{
    return {settings.cardType, settings.commPort, settings.baudRate, settings.cardNumber};
}

// Builds a string value; number stays 0 and is not written for these types.
StoredValue text(const wchar_t* name, std::wstring value, DWORD type = REG_SZ)
{
    return {name, type, std::move(value)};
}

// Rows trace the parse: " \t+38400" reads 38400, "2x" reads 2, "abc" keeps the default, 19 digits
// with leading zeros still give 9600 but 20 give kUnreadableStoredValue, and a REG_BINARY value is
// passed over.
const RegistryCase kRegistryCases[] = {
    {"NoKey", false, {}, {64, 1, 28800, 0}},
    {"NoValues", true, {}, {64, 1, 28800, 0}},
    {"AllFour", true,
     {text(L"CardType", L"80"), text(L"CommPort", L"3"), text(L"BaudRate", L"57600"), text(L"Number", L"12")},
     {80, 3, 57600, 12}},
    {"OneGiven", true, {text(L"BaudRate", L"9600")}, {64, 1, 9600, 0}},
    {"LeadingBlanksAndASign", true, {text(L"BaudRate", L" \t+38400"), text(L"Number", L"-5")}, {64, 1, 38400, -5}},
    {"TextAfterTheNumber", true, {text(L"BaudRate", L"14400 baud"), text(L"CommPort", L"2x")}, {64, 2, 14400, 0}},
    {"NoDigits", true, {text(L"Number", L"abc")}, {64, 1, 28800, 0}},
    {"NineteenCharactersFit", true, {text(L"BaudRate", L"0000000000000009600")}, {64, 1, 9600, 0}},
    {"TwentyDoNot", true, {text(L"BaudRate", L"00000000000000009600")}, {64, 1, kUnreadableStoredValue, 0}},
    {"FarTooLong", true, {text(L"CardType", std::wstring(300, L'8'))}, {kUnreadableStoredValue, 1, 28800, 0}},
    {"ExpandableText", true, {text(L"CommPort", L"5", REG_EXPAND_SZ)}, {64, 5, 28800, 0}},
    {"NumberValue", true, {{L"BaudRate", REG_DWORD, {}, 57600}}, {64, 1, 57600, 0}},
    {"OtherKind", true, {{L"CommPort", REG_BINARY, L"4"}}, {64, 1, 28800, 0}},
};

class RegistrySettings : public testing::TestWithParam<RegistryCase> {
protected:
    // Removes the whole key before and after each row, so NoKey really finds none and no row sees
    // values another left.
    void SetUp() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistrySettingsKey); }
    void TearDown() override { ::RegDeleteTreeW(HKEY_CURRENT_USER, kRegistrySettingsKey); }
};

TEST_P(RegistrySettings, AreReadByTheSettingsFileRules)
{
    const RegistryCase& row = GetParam();
    if (row.key) {
        HKEY key = nullptr;
        // Only KEY_SET_VALUE is asked for, since this key is only written here.
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kRegistrySettingsKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                                    &key, nullptr),
                  ERROR_SUCCESS);
        for (const StoredValue& value : row.values) {
            const bool isNumber = value.type == REG_DWORD;
            const auto* data = isNumber ? reinterpret_cast<const BYTE*>(&value.number)
                                        : reinterpret_cast<const BYTE*>(value.text.c_str());
            // String sizes count the terminating null in bytes: L"80" is 3 wide characters, 6
            // bytes.
            const DWORD size = isNumber ? sizeof value.number
                                        : static_cast<DWORD>((value.text.size() + 1) * sizeof(wchar_t));
            EXPECT_EQ(::RegSetValueExW(key, value.name, 0, value.type, data, size), ERROR_SUCCESS);
        }
        ::RegCloseKey(key);
    }
    // The key is closed before the read, so the settings come from what the registry holds.
    EXPECT_EQ(valuesOf(loadRegistryLinkSettings().settings), valuesOf(row.read));
}

INSTANTIATE_TEST_SUITE_P(Rows, RegistrySettings, testing::ValuesIn(kRegistryCases), RowName());

}  // namespace

}  // namespace glyphfeed
