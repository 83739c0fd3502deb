// A stand-in for the communication control, a Windows DLL. Built several times: with REGISTER_STATUS
// its DllRegisterServer returns that status, taken as 32 bits; without it the library has no such
// entry. Each call of the entry appends a line to "<library path>.calls", so the test can count them.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#ifdef REGISTER_STATUS

extern "C" __declspec(dllexport) std::int32_t DllRegisterServer(void)
{
    const auto status = static_cast<std::int32_t>(REGISTER_STATUS);
    HMODULE self = nullptr;
    wchar_t path[4096];
    if (!::GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                              reinterpret_cast<LPCWSTR>(&DllRegisterServer), &self) ||
        ::GetModuleFileNameW(self, path, 4096) == 0)
        return status;
    if (std::FILE* log = ::_wfopen((std::wstring(path) + L".calls").c_str(), L"a")) {
        std::fputs("DllRegisterServer\n", log);
        std::fclose(log);
    }
    return status;
}

#else

extern "C" __declspec(dllexport) int fixtureWithoutEntry(void) { return 0; }

#endif
