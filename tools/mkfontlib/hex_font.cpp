#include "hex_font.h"

#include "hex_digits.h"

#include <string>
#include <string_view>

namespace mkfontlib {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

bool parseCodePoint(std::string_view text, char32_t& codePoint)
{
    if (text.empty() || text.size() > 6)
        return false;
    std::uint32_t value = 0;
    for (char c : text) {
        int digit = hexValue(c);
        if (digit < 0)
            return false;
        value = value * 16 + static_cast<std::uint32_t>(digit);
    }
    codePoint = value;
    return true;
}

bool parseGlyphBits(std::string_view bits, Glyph& glyph, std::string& message)
{
    for (char c : bits) {
        if (hexValue(c) < 0) {
            message = "glyph bits must be hexadecimal digits";
            return false;
        }
    }
    const std::size_t digitsPerRow = bits.size() / kGlyphHeight;
    if (bits.size() % kGlyphHeight != 0 || digitsPerRow < 2 || digitsPerRow > 8 || digitsPerRow % 2 != 0) {
        message = "glyph has " + std::to_string(bits.size()) +
                  " hex digits; a glyph 16 pixels high has 32, 64, 96 or 128 (8, 16, 24 or 32 pixels wide)";
        return false;
    }
    glyph.width = static_cast<int>(digitsPerRow * 4);
    for (int row = 0; row < kGlyphHeight; ++row) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < digitsPerRow; ++i)
            value = value * 16 + static_cast<std::uint32_t>(hexValue(bits[row * digitsPerRow + i]));
        glyph.rows[row] = value << (kMaxGlyphWidth - glyph.width);
    }
    return true;
}

}  // namespace

bool readHexFont(std::istream& in, Font& font, FontError& error)
{
    std::string line;
    std::size_t lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) {
            error = {lineNumber, "expected CODEPOINT:GLYPHBITS"};
            return false;
        }
        const std::string_view text(line);
        char32_t codePoint = 0;
        if (!parseCodePoint(text.substr(0, colon), codePoint)) {
            error = {lineNumber, "'" + line.substr(0, colon) + "' is not a hexadecimal code point"};
            return false;
        }
        if (codePoint > kLastCodePoint) {
            error = {lineNumber, "code point " + line.substr(0, colon) + " lies beyond U+10FFFF"};
            return false;
        }
        Glyph glyph;
        std::string message;
        if (!parseGlyphBits(text.substr(colon + 1), glyph, message)) {
            error = {lineNumber, message};
            return false;
        }
        font[codePoint] = glyph;
    }
    if (in.bad()) {
        error = {lineNumber, "read error"};
        return false;
    }
    return true;
}

}  // namespace mkfontlib
