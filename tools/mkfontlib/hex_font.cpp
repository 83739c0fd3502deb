#include "hex_font.h"

#include "hex_digits.h"

#include <cstdio>
#include <string>
#include <string_view>

namespace mkfontlib {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kLongestEcho = 16;

enum class LineRead { Line, End, TooLong };

// Reads up to the next line end, keeping at most `limit` characters.
LineRead readLine(std::istream& in, std::string& line, std::size_t limit)
{
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n')
            return LineRead::Line;
        if (line.size() == limit)
            return LineRead::TooLong;
        line.push_back(c);
    }
    return line.empty() ? LineRead::End : LineRead::Line;
}

// The start of a piece of a line for a message: quoted, short, with anything unprintable escaped.
std::string echo(std::string_view text)
{
    std::string shown = "'";
    for (std::size_t i = 0; i < text.size() && i < kLongestEcho; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\' && c != '\'') {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            shown += escaped;
        }
    }
    shown += text.size() > kLongestEcho ? "'..." : "'";
    return shown;
}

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
    const std::size_t digitsPerRow = bits.size() / kSlotRows;
    if (bits.size() % kSlotRows != 0 || digitsPerRow < 2 || digitsPerRow > 8 || digitsPerRow % 2 != 0) {
        message = "glyph has " + std::to_string(bits.size()) +
                  " hex digits; a glyph 16 pixels high has 32, 64, 96 or 128 (8, 16, 24 or 32 pixels wide)";
        return false;
    }
    glyph.width = static_cast<int>(digitsPerRow * 4);
    glyph.advance = glyph.width;
    glyph.top = kCellAscent;
    glyph.rows.assign(kSlotRows, 0);
    for (int row = 0; row < kSlotRows; ++row) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < digitsPerRow; ++i)
            value = value * 16 + static_cast<std::uint32_t>(hexValue(bits[row * digitsPerRow + i]));
        glyph.rows[row] = value << (kMaxBitmapWidth - glyph.width);
    }
    return true;
}

}  // namespace

bool looksLikeHexFont(std::istream& in)
{
    std::string start(kLongestHexLine, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0);
    const std::size_t first = start.find_first_not_of("\r\n");
    const std::size_t colon = start.find(':', first);
    if (first == std::string::npos || colon == std::string::npos)
        return false;
    char32_t codePoint = 0;
    return parseCodePoint(std::string_view(start).substr(first, colon - first), codePoint);
}

bool readHexFont(std::istream& in, Font& font, FontError& error)
{
    font.ascent = kCellAscent;
    font.drawing = "16-pixel bitmaps";
    std::string line;
    std::size_t lineNumber = 0;
    for (;;) {
        const LineRead read = readLine(in, line, kLongestHexLine);
        if (read == LineRead::End)
            break;
        ++lineNumber;
        if (read == LineRead::TooLong) {
            error = {lineNumber, "the line is longer than " + std::to_string(kLongestHexLine) +
                                     " characters; it begins " + echo(line)};
            return false;
        }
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
            error = {lineNumber, echo(text.substr(0, colon)) + " is not a hexadecimal code point"};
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
        font.glyphs[codePoint] = std::move(glyph);
    }
    if (in.bad()) {
        error = {lineNumber, "read error"};
        return false;
    }
    return true;
}

}  // namespace mkfontlib
