/*
 * Gives the same fuzz text to storedNumber directly and, through the lambda, as the stored value
 * of every setting readLinkSettings reads, each with its own default.
 */
#include "link_setting_rules.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)glyphfeed::storedNumber(text, 1);
    (void)glyphfeed::readLinkSettings([text](const char*, int defaultValue) {
        return glyphfeed::storedNumber(text, defaultValue);
    });
    return 0;
}
