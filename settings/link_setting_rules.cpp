#include "link_setting_rules.h"

#include <climits>

namespace glyphfeed {

namespace {

// A value's data must fit a buffer of this many bytes, terminator included.
constexpr std::size_t kValueBufferBytes = 20;

bool isBlank(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

}  // namespace

int storedNumber(std::optional<std::string_view> text, int defaultValue)
{
    if (!text)
        return defaultValue;
    if (text->size() + 1 > kValueBufferBytes)
        return kUnreadableStoredValue;
    // The value is read as C text: it ends at its first NUL.
    const std::string_view value = text->substr(0, text->find('\0'));
    std::size_t at = 0;
    while (at < value.size() && isBlank(value[at]))
        ++at;
    const bool negative = at < value.size() && value[at] == '-';
    if (at < value.size() && (value[at] == '-' || value[at] == '+'))
        ++at;
    long long magnitude = 0;
    for (; at < value.size() && value[at] >= '0' && value[at] <= '9'; ++at) {
        magnitude = magnitude * 10 + (value[at] - '0');
        if (magnitude > INT_MAX)
            magnitude = INT_MAX;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

LinkSettings readLinkSettings(const StoredNumberReader& read)
{
    const LinkSettings defaults;
    LinkSettings settings;
    settings.cardType = read(kCardTypeName, defaults.cardType);
    settings.commPort = read(kCommPortName, defaults.commPort);
    settings.baudRate = read(kBaudRateName, defaults.baudRate);
    settings.cardNumber = read(kCardNumberName, defaults.cardNumber);
    return settings;
}

}  // namespace glyphfeed
