// A stand-in for a control whose entry calls a function of another library: built alone it needs a
// symbol no library has; linked against the fixture dependency it needs that library.
#include <cstdint>

extern "C" int glyphfeedFixtureElsewhere(void);

extern "C" __attribute__((visibility("default"))) std::int32_t DllRegisterServer(void)
{
    return glyphfeedFixtureElsewhere();
}
