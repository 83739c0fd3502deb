/*
 * Reads GNU Unifont .hex text into a Font. Lines walks the text one line at a time. Each glyph
 * line is split at its colon: parseCodePoint reads the code point and parseGlyphBits turns the
 * bits into a Glyph. The first problem ends reading with a failure that carries its line number.
 * looksLikeHexFont applies the same checks, without building any glyphs, to the first non-blank
 * line of a bounded prefix, and echo shortens and escapes the text that messages quote.
 */
#include "hex_font.h"

#include "hex_digits.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace glyphfeed {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr std::size_t kLongestEcho = 16;

// The start of a piece of a line for a message: quoted, short, with anything unprintable escaped.
std::string echo(std::string_view text)
{
    // Example: the text a, tab, b is shown as 'a\x09b'; past 16 characters the quote is closed
    // with '... instead.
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

bool allHexDigits(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return hexValue(c) >= 0; });
}

bool parseCodePoint(std::string_view text, char32_t& codePoint)
{
    // At most six digits keep the value below 0x1000000, so the uint32 cannot overflow; values
    // above U+10FFFF are refused by the caller.
    if (text.empty() || text.size() > 6 || !allHexDigits(text))
        return false;
    std::uint32_t value = 0;
    for (char c : text)
        value = value * 16 + static_cast<std::uint32_t>(hexValue(c));
    codePoint = value;
    return true;
}

// The glyph drawn by a line's hexadecimal digits, or what is wrong with them.
Result<Glyph, FontFailure> parseGlyphBits(std::string_view bits)
{
    if (!allHexDigits(bits))
        return FontFailure(FontFault::HexBitsNotHex);
    const std::size_t digitsPerRow = bits.size() / kSlotRows;
    // Only 32, 64, 96 or 128 digits pass, meaning 2, 4, 6 or 8 digits a row over 16 rows; for
    // instance 64 digits give 4 a row, a glyph 16 wide.
    if (bits.size() % kSlotRows != 0 || digitsPerRow < 2 || digitsPerRow > 8 || digitsPerRow % 2 != 0)
        return FontFailure(FontFault::HexBitCount, static_cast<int>(bits.size()));
    Glyph glyph;
    glyph.width = static_cast<int>(digitsPerRow * 4);
    glyph.advance = glyph.width;
    // With top 14 and 16 rows, the last row lies 14 - 1 - 15 = -2 rows above the baseline: two
    // rows below it.
    glyph.top = kCellAscent;
    glyph.rows.assign(kSlotRows, 0);
    for (std::size_t row = 0; row < kSlotRows; ++row) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < digitsPerRow; ++i)
            value = value * 16 + static_cast<std::uint32_t>(hexValue(bits[row * digitsPerRow + i]));
        // Left-aligns each row in 32 bits with column 0 in bit 31; an 8-wide row 0x3C shifts by 24
        // to 0x3C000000.
        glyph.rows[row] = value << (kMaxBitmapWidth - glyph.width);
    }
    return glyph;
}

// Splits the text into lines, without their line ends (LF or CRLF).
class Lines {
public:
    explicit Lines(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line)
    {
        if (rest_.empty())
            return false;
        const std::size_t end = rest_.find('\n');
        line = rest_.substr(0, end);
        // A last line without LF takes the rest of the text, and text ending in LF yields no extra
        // empty line.
        rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        return true;
    }

private:
    std::string_view rest_;
};

}  // namespace

bool looksLikeHexFont(std::string_view text)
{
    // Only the first 64 longest lines' worth is scanned, so a large binary file is judged quickly;
    // the first non-blank line alone decides.
    Lines lines(text.substr(0, std::min(text.size(), 64 * kLongestHexLine)));
    std::string_view line;
    while (lines.next(line)) {
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        char32_t codePoint = 0;
        return colon != std::string_view::npos && colon + 1 < line.size() &&
               parseCodePoint(line.substr(0, colon), codePoint) && allHexDigits(line.substr(colon + 1));
    }
    return false;
}

Result<Font, FontFailure> readHexFont(std::string_view text)
{
    Font font;
    font.ascent = kCellAscent;
    font.drawing = Drawing::Bitmaps;
    Lines lines(text);
    std::string_view line;
    for (std::size_t lineNumber = 1; lines.next(line); ++lineNumber) {
        // Every failure built here carries the current line number; a failure from parseGlyphBits
        // has it set separately below.
        const auto fault = [lineNumber](FontFault what, std::string detail = {}) {
            FontFailure failure(what, 0, std::move(detail));
            failure.line = lineNumber;
            return failure;
        };
        // Checked before any parsing, so a file without line ends is refused at its first line.
        if (line.size() > kLongestHexLine)
            return fault(FontFault::HexLineTooLong, echo(line));
        if (line.empty())
            continue;
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos)
            return fault(FontFault::HexNoColon);
        char32_t codePoint = 0;
        if (!parseCodePoint(line.substr(0, colon), codePoint))
            return fault(FontFault::HexBadCodePoint, echo(line.substr(0, colon)));
        if (codePoint > kLastCodePoint)
            return fault(FontFault::HexBeyondUnicode, std::string(line.substr(0, colon)));
        auto glyph = parseGlyphBits(line.substr(colon + 1));
        if (!glyph) {
            FontFailure failure = glyph.failure();
            failure.line = lineNumber;
            return failure;
        }
        font.glyphs[codePoint] = std::move(*glyph);
    }
    return font;
}

}  // namespace glyphfeed
