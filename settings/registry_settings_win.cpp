#include "registry_settings.h"

#include <windows.h>

#include <optional>
#include <string>

#include "link_setting_rules.h"
#include "utf16_text.h"

namespace glyphfeed {

namespace {

// Enough for any value the rules read; a longer one does not fit their buffer either.
constexpr DWORD kReadBufferCharacters = 64;

// The key, closed when the reader goes.
class OpenKey {
public:
    OpenKey()
    {
        if (::RegOpenKeyExW(HKEY_CURRENT_USER, kRegistrySettingsKey, 0, KEY_QUERY_VALUE, &key_) != ERROR_SUCCESS)
            key_ = nullptr;
    }
    ~OpenKey()
    {
        if (key_)
            ::RegCloseKey(key_);
    }
    OpenKey(const OpenKey&) = delete;
    OpenKey& operator=(const OpenKey&) = delete;

    // The value's text: a string as it is (not expanded), a DWORD in decimal; none for a value that
    // is missing or of another kind. A string too long for the buffer is unread: only its length
    // matters to the rules, which find it too long to read.
    std::optional<std::string> text(const char* name) const
    {
        if (!key_)
            return std::nullopt;
        const std::wstring valueName = wideText(name);
        DWORD type = 0;
        union {
            wchar_t characters[kReadBufferCharacters + 1];
            DWORD number;
        } data{};
        DWORD size = sizeof data.characters - sizeof(wchar_t);
        const LONG read =
            ::RegQueryValueExW(key_, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
        if (read == ERROR_MORE_DATA && (type == REG_SZ || type == REG_EXPAND_SZ))
            return std::string(size / sizeof(wchar_t), ' ');
        if (read != ERROR_SUCCESS)
            return std::nullopt;
        switch (type) {
        case REG_SZ:
        case REG_EXPAND_SZ: {
            // The data may or may not end with its terminator.
            std::wstring_view characters(data.characters, size / sizeof(wchar_t));
            if (!characters.empty() && characters.back() == L'\0')
                characters.remove_suffix(1);
            return utf8Text(characters);
        }
        case REG_DWORD:
            return size == sizeof(DWORD) ? std::optional(std::to_string(data.number)) : std::nullopt;
        default:
            return std::nullopt;
        }
    }

private:
    HKEY key_ = nullptr;
};

}  // namespace

StoredLinkSettings loadRegistryLinkSettings()
{
    const OpenKey key;
    StoredLinkSettings stored;
    stored.settings = readLinkSettings(
        [&key](const char* name, int defaultValue) { return storedNumber(key.text(name), defaultValue); });
    return stored;
}

}  // namespace glyphfeed
