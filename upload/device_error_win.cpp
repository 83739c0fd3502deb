#include "device_error.h"

#include <windows.h>

std::string systemErrorText(int error)
{
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text ? text : L"", length);
    ::LocalFree(text);
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.pop_back();
    const std::string number = "error " + std::to_string(error);
    if (message.empty())
        return number;
    const int size = static_cast<int>(message.size());
    const int bytes = ::WideCharToMultiByte(CP_UTF8, 0, message.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, message.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8 + " (" + number + ")";
}

bool isMissingDevice(int error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

// Windows refuses a COM port that another program holds open.
std::string deviceErrorAdvice(const std::string& device, int error)
{
    if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
        return {};
    return "fontpush: " + device + " may be open in another program; close it and try again\n";
}

std::optional<DeviceAccess> examineDevice(const std::string&)
{
    // Windows tells no owner and group that a user could be added to.
    return std::nullopt;
}

const char* exampleComDevice()
{
    return "\\\\.\\COM12";
}
