/*
 * Writes the UTF-8 bytes to the stream exactly as given, with no conversion.
 */
#include "console_text.h"

namespace glyphfeed {

void writeText(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

}  // namespace glyphfeed
