#include "code_page_936.h"
#include "freetype_font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Two double-byte characters reach every glyph path; all of GB2312 would make each run slow.
    static const std::vector<glyphfeed::DoubleByteCharacter> characters = {
        {0xB0, 0xA1, U'\u554A'},  // 啊
        {0xB9, 0xFA, U'\u56FD'},  // 国
    };
    if (glyphfeed::freeTypeTakes(bytes))
        (void)glyphfeed::readFreeTypeFont(bytes, 0, characters);
    return 0;
}
