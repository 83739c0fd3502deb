#include "code_page_936.h"

#include "glyph_slot.h"
#include "utf16_text.h"

#include <windows.h>

namespace glyphfeed {

namespace {

constexpr UINT kCodePage936 = 936;

// Windows gives the rows that the code page leaves to the user, and its unassigned codes, characters
// of the Private Use Area; they stand for no character.
bool isPrivateUse(wchar_t c)
{
    return c >= 0xE000 && c <= 0xF8FF;
}

std::string systemError(const char* what)
{
    return std::string(what) + " failed with error " + std::to_string(::GetLastError());
}

}  // namespace

std::optional<std::string> toCodePage936(std::string_view utf8)
{
    const std::optional<std::wstring> wide = strictWideText(utf8);
    if (!wide)
        return std::nullopt;
    if (wide->empty())
        return std::string();
    const int size = static_cast<int>(wide->size());
    // No best fit: a character without its own code page 936 form fails rather than becoming a look-alike.
    BOOL substituted = FALSE;
    const int length =
        ::WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, wide->data(), size, nullptr, 0, nullptr, &substituted);
    if (length <= 0 || substituted)
        return std::nullopt;
    std::string output(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(kCodePage936, WC_NO_BEST_FIT_CHARS, wide->data(), size, output.data(), length, nullptr,
                          &substituted);
    return output;
}

namespace {

// The characters whose lead byte lies from 0xA1 to 0xFE and trail byte from `firstTrail` to
// `lastTrail`, and that have a slot of their own.
bool slottedCharacters(int firstTrail, int lastTrail, std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    if (!::IsValidCodePage(kCodePage936)) {
        error = "no converter for code page 936: " + systemError("IsValidCodePage");
        return false;
    }
    characters.clear();
    for (int lead = kFirstOwnedByte; lead <= kLastOwnedByte; ++lead) {
        for (int trail = firstTrail; trail <= lastTrail; ++trail) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            if (!glyphSlot({bytes, 2}))
                continue;
            wchar_t output[2] = {};
            // One character from both bytes, nothing less: anything else is a code the page leaves unassigned.
            const int length = ::MultiByteToWideChar(kCodePage936, MB_ERR_INVALID_CHARS, bytes, 2, output, 2);
            if (length != 1 || isPrivateUse(output[0]))
                continue;
            characters.push_back(
                {static_cast<std::uint8_t>(lead), static_cast<std::uint8_t>(trail), static_cast<char32_t>(output[0])});
        }
    }
    return true;
}

}  // namespace

bool ownedDoubleByteCharacters(std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    return slottedCharacters(kFirstOwnedByte, kLastOwnedByte, characters, error);
}

bool extensionCharactersWithSlots(std::vector<DoubleByteCharacter>& characters, std::string& error)
{
    return slottedCharacters(kFirstExtensionTrail, kFirstOwnedByte - 1, characters, error);
}

}  // namespace glyphfeed
