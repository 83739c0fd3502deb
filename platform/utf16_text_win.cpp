/*
 * Converts text between UTF-8 and UTF-16 with the Windows code-page calls, each in two passes: one
 * measures the result, one fills a buffer of exactly that size.
 */
#include "utf16_text.h"

#include <windows.h>

namespace glyphfeed {

namespace {

std::optional<std::wstring> toUtf16(std::string_view utf8, DWORD flags)
{
    // Empty input returns early, because a count of zero from the measuring call is what marks
    // failure below.
    if (utf8.empty())
        return std::wstring();
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, flags, utf8.data(), size, wide.data(), length);
    return wide;
}

}  // namespace

std::wstring wideText(std::string_view utf8)
{
    // A conversion that still fails gives an empty string rather than none, as utf8Text does.
    return toUtf16(utf8, 0).value_or(std::wstring());
}

std::optional<std::wstring> strictWideText(std::string_view utf8)
{
    return toUtf16(utf8, MB_ERR_INVALID_CHARS);
}

std::string utf8Text(std::wstring_view wide)
{
    if (wide.empty())
        return {};
    const int size = static_cast<int>(wide.size());
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

}  // namespace glyphfeed
