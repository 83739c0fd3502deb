/*
 * Probes and lists serial ports on Windows. A probe opens the port without sharing, as an upload
 * would, and asks the driver for its line settings. Listing reads the SERIALCOMM registry values,
 * sorts them by COM number and prefixes each with the device namespace. Canonical names are the
 * device path in uppercase.
 */
#include "serial_devices.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

#include "utf16_text.h"

namespace glyphfeed {

namespace {

// Where the drivers of serial ports list them: each value's data is a port's name, "COM3".
constexpr wchar_t kSerialCommKey[] = L"HARDWARE\\DEVICEMAP\\SERIALCOMM";

// n of "COMn", or 0 for any other name.
unsigned long comNumberOf(const std::wstring& name)
{
    // The comparison ignores case, so "com3" counts. At least one character must follow "COM", and
    // all of them must be digits.
    if (name.size() < 4 || ::_wcsnicmp(name.c_str(), L"COM", 3) != 0)
        return 0;
    if (!std::all_of(name.begin() + 3, name.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; }))
        return 0;
    // "COM10" gives 10, so it sorts after "COM9".
    return std::wcstoul(name.c_str() + 3, nullptr, 10);
}

// The names of the ports in the system's list.
std::vector<std::wstring> listedPorts()
{
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_LOCAL_MACHINE, kSerialCommKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::vector<std::wstring> names;
    for (DWORD index = 0;; ++index) {
        wchar_t valueName[256];
        // This length counts characters, not bytes.
        DWORD valueNameLength = 256;
        wchar_t data[64] = {};
        // The size is in bytes and keeps one zeroed wchar_t back, so the data stays terminated
        // even when the stored string lacks a terminator.
        DWORD size = sizeof data - sizeof(wchar_t);
        DWORD type = 0;
        const LSTATUS status = ::RegEnumValueW(key, index, valueName, &valueNameLength, nullptr, &type,
                                               reinterpret_cast<BYTE*>(data), &size);
        if (status == ERROR_NO_MORE_ITEMS)
            break;
        // Values that are not strings or that fail to read, such as ERROR_MORE_DATA for a longer
        // name, are skipped and the loop moves on.
        if (status == ERROR_SUCCESS && type == REG_SZ)
            names.emplace_back(data);
    }
    ::RegCloseKey(key);
    return names;
}

}  // namespace

DeviceProbe probeSerialDevice(const std::string& device)
{
    // No sharing, as the upload opens it: a port held elsewhere refuses.
    const HANDLE handle = ::CreateFileW(wideText(device).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        const int code = static_cast<int>(error);
        // Both errors mean no such device or path, reported as Missing.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {DeviceProbe::State::Missing, code};
        // With an exclusive open, a port held elsewhere shows up as either of these. Unlike Linux,
        // nothing here tells a left-exclusive port apart.
        if (error == ERROR_ACCESS_DENIED || error == ERROR_SHARING_VIOLATION)
            return {DeviceProbe::State::Busy, code};
        return {DeviceProbe::State::Refused, code};
    }
    DeviceProbe probe{DeviceProbe::State::Free, 0};
    DCB settings{};
    settings.DCBlength = sizeof settings;
    // A device that opens but has no comm-port settings is reported as Refused, with the driver's
    // error.
    if (!::GetCommState(handle, &settings))
        probe = {DeviceProbe::State::Refused, static_cast<int>(::GetLastError())};
    ::CloseHandle(handle);
    return probe;
}

std::vector<PresentDevice> presentSerialDevices()
{
    std::vector<std::wstring> names = listedPorts();
    std::sort(names.begin(), names.end(), [](const std::wstring& a, const std::wstring& b) {
        // Names that are not COM ports get 0 and come first. The name itself breaks ties.
        return std::pair(comNumberOf(a), a) < std::pair(comNumberOf(b), b);
    });
    std::vector<PresentDevice> found;
    for (const std::wstring& name : names)
        found.push_back({"\\\\.\\" + utf8Text(name), {}});
    return found;
}

std::string canonicalDevice(const std::string& device)
{
    // Windows names its devices without regard to case: \\.\com3 is \\.\COM3.
    std::string key = device;
    // Only ASCII a to z change; bytes of multibyte UTF-8 characters pass through untouched.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
    return key;
}

}  // namespace glyphfeed
