#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace glyphfeed {

// Every number the card's protocol carries is written with uppercase hexadecimal digits.
inline constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

// The value of one uppercase hexadecimal digit, or -1 (lowercase is not a digit on the line).
constexpr int upperHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The value of one hexadecimal digit of either case, or -1, for files people write by hand.
constexpr int hexValue(char c)
{
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return upperHexValue(c);
}

// Appends the byte as two uppercase digits.
inline void appendHexByte(std::string& text, std::uint8_t byte)
{
    text.push_back(kUpperHexDigits[byte >> 4]);
    text.push_back(kUpperHexDigits[byte & 0x0F]);
}

// The number written by `digits` (uppercase, at most 8 of them); none if any is not a digit.
constexpr std::optional<std::uint32_t> parseUpperHex(std::string_view digits)
{
    if (digits.empty() || digits.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const int digit = upperHexValue(c);
        if (digit < 0)
            return std::nullopt;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    return value;
}

// Printable ASCII as it is, any other byte as \xNN, so a log line stays one line.
inline std::string printableText(std::string_view bytes)
{
    std::string text;
    for (const char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text.push_back(c);
        } else {
            text.append("\\x");
            appendHexByte(text, static_cast<std::uint8_t>(c));
        }
    }
    return text;
}

}  // namespace glyphfeed
