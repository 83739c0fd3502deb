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

// Windows refuses a COM port that another program holds open as access denied.
DeviceError classifyDeviceError(int error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return DeviceError::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
        return DeviceError::Busy;
    default:
        return DeviceError::Other;
    }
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
