/*
 * Passes raw fuzz bytes as text to readHexFont, but only those that looksLikeHexFont accepts
 * first.
 */
#include "hex_font.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (glyphfeed::looksLikeHexFont(text))
        (void)glyphfeed::readHexFont(text);
    return 0;
}
