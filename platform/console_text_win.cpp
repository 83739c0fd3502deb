#include "console_text.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <climits>

#include "utf16_text.h"

namespace glyphfeed {

namespace {

// The console behind the stream, or none when it writes to a file or a pipe.
HANDLE consoleOf(std::FILE* stream)
{
    const int descriptor = ::_fileno(stream);
    if (descriptor < 0)
        return nullptr;
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode))
        return nullptr;
    return handle;
}

void writeWide(HANDLE console, std::string_view utf8)
{
    const std::wstring wide = wideText(utf8);
    const wchar_t* next = wide.data();
    DWORD left = static_cast<DWORD>(wide.size());
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(console, next, left, &written, nullptr) || written == 0)
            return;
        next += written;
        left -= written;
    }
}

void cursorUp(HANDLE console, int lines)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(console, &info))
        return;
    COORD at = info.dwCursorPosition;
    at.Y = static_cast<SHORT>(std::max(0, at.Y - lines));
    ::SetConsoleCursorPosition(console, at);
}

void eraseToLineEnd(HANDLE console)
{
    CONSOLE_SCREEN_BUFFER_INFO info{};
    if (!::GetConsoleScreenBufferInfo(console, &info))
        return;
    const DWORD cells = static_cast<DWORD>(std::max(0, info.dwSize.X - info.dwCursorPosition.X));
    DWORD done = 0;
    ::FillConsoleOutputCharacterW(console, L' ', cells, info.dwCursorPosition, &done);
    ::FillConsoleOutputAttribute(console, info.wAttributes, cells, info.dwCursorPosition, &done);
}

// The n of ESC [ n A; more lines than a console holds are as many as it holds.
int lineCount(std::string_view digits)
{
    int lines = 0;
    for (const char digit : digits)
        lines = std::min(lines * 10 + (digit - '0'), SHRT_MAX);
    return lines;
}

// Writes the text to the console, carrying out ESC [ n A and ESC [ K; any other sequence is written
// as it is.
void writeToConsole(HANDLE console, std::string_view text)
{
    while (!text.empty()) {
        const std::size_t escape = text.find("\x1b[");
        writeWide(console, text.substr(0, escape));
        if (escape == std::string_view::npos)
            return;
        text.remove_prefix(escape + 2);
        const std::size_t digits = std::min(text.find_first_not_of("0123456789"), text.size());
        const std::string_view count = text.substr(0, digits);
        const char command = digits < text.size() ? text[digits] : '\0';
        if (command == 'A') {
            cursorUp(console, count.empty() ? 1 : lineCount(count));
        } else if (command == 'K' && count.empty()) {
            eraseToLineEnd(console);
        } else {
            writeWide(console, "\x1b[");
            continue;
        }
        text.remove_prefix(digits + 1);
    }
}

}  // namespace

void writeText(std::FILE* stream, std::string_view text)
{
    const HANDLE console = consoleOf(stream);
    if (!console) {
        std::fwrite(text.data(), 1, text.size(), stream);
        return;
    }
    // What the stream may still hold goes first, so that the order stays.
    std::fflush(stream);
    writeToConsole(console, text);
}

}  // namespace glyphfeed
