// A stand-in for the communication control. Built several times: with REGISTER_STATUS its entry
// returns that status, taken as 32 bits; without it the library has no entry at all. Each call of
// the entry appends a line to "<library path>.calls", so a test in another process can count them.
#include <cstdint>
#include <cstdio>
#include <dlfcn.h>

#ifdef REGISTER_STATUS

extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer(void)
{
    const auto status = static_cast<std::int32_t>(REGISTER_STATUS);
    Dl_info self;
    if (dladdr(reinterpret_cast<void*>(&DllRegisterServer), &self) == 0 || self.dli_fname == nullptr)
        return status;
    char logPath[4096];
    std::snprintf(logPath, sizeof logPath, "%s.calls", self.dli_fname);
    if (std::FILE* log = std::fopen(logPath, "a")) {
        std::fputs("DllRegisterServer\n", log);
        std::fclose(log);
    }
    return status;
}

#else

extern "C" __attribute__((visibility("default"))) int fixtureWithoutEntry(void) { return 0; }

#endif
