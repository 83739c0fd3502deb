#include "system_error.h"

#include "utf16_text.h"

#include <windows.h>

namespace glyphfeed {

std::string systemErrorText(int code)
{
    const DWORD error = static_cast<DWORD>(code);
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    ::LocalFree(text);
    // The system ends its messages with a line break, sometimes after a space.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    const std::string number = "error " + std::to_string(error);
    return message.empty() ? number : utf8Text(message) + " (" + number + ")";
}

}  // namespace glyphfeed
