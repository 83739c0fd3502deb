/*
 * Holds a glyph as 16 rows of two bytes and converts it to and from the file's slot, where a
 * single-byte glyph packs its 16 row bytes first. The free functions fit the hexadecimal text to a
 * box: values per line, the right margin that keeps only whole values, and the lines taken.
 */
#include "glyph_buffer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace glyphfeed {

namespace {

// Row r, column c is byte 2r + c/8 at bit 7 - c%8: row 3, column 10 is byte 7, mask 0x20.
std::size_t byteOf(int row, int column) { return static_cast<std::size_t>(2 * row + column / 8); }
std::uint8_t maskOf(int column) { return static_cast<std::uint8_t>(0x80u >> (column % 8)); }

}  // namespace

void GlyphBuffer::load(const GlyphSlotBytes& slot, int bytesPerRow)
{
    bytesPerRow_ = bytesPerRow;
    if (bytesPerRow == 2) {
        bytes_ = slot;
        return;
    }
    bytes_.fill(0);
    for (std::size_t row = 0; row < kRows; ++row)
        bytes_[2 * row] = slot[row];
}

GlyphSlotBytes GlyphBuffer::slotImage() const
{
    if (bytesPerRow_ == 2)
        return bytes_;
    GlyphSlotBytes image{};
    for (std::size_t row = 0; row < kRows; ++row)
        image[row] = bytes_[2 * row];
    return image;
}

bool GlyphBuffer::dot(int row, int column) const { return bytes_[byteOf(row, column)] & maskOf(column); }

void GlyphBuffer::setDot(int row, int column, bool lit)
{
    std::uint8_t& byte = bytes_[byteOf(row, column)];
    byte = lit ? (byte | maskOf(column)) : (byte & ~maskOf(column));
}

std::string GlyphBuffer::hexText() const
{
    std::string text;
    for (int row = 0; row < kRows; ++row) {
        for (int k = 0; k < bytesPerRow_; ++k) {
            char value[8];
            // byteOf(row, 8k) gives the row's left byte for k 0 and its right byte for k 1, so a
            // single-byte glyph shows 16 values and a double-byte one 32.
            std::snprintf(value, sizeof value, "0x%02X", bytes_[byteOf(row, 8 * k)]);
            text += value;
            text += (row == 7 || row == 15) ? ",\n" : ",";
        }
    }
    return text;
}

int hexValuesPerLine(double lineWidth, double characterWidth)
{
    const double values = std::floor(lineWidth / (GlyphBuffer::kHexValueLength * characterWidth));
    return values < 1 ? 1 : static_cast<int>(values);
}

int hexLineSpare(double lineWidth, double characterWidth)
{
    const double valueWidth = GlyphBuffer::kHexValueLength * characterWidth;
    if (lineWidth < valueWidth)
        return 0;
    const int values = hexValuesPerLine(lineWidth, characterWidth);
    // Half a character more than the values: room for no further character, whatever the rounding.
    const double spare = std::floor(lineWidth - values * valueWidth - characterWidth / 2);
    return spare > 0 ? static_cast<int>(spare) : 0;
}

int hexLineCount(std::string_view text, int valuesPerLine)
{
    int lines = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const int values = static_cast<int>(end - start) / GlyphBuffer::kHexValueLength;
        // An empty line still counts as one; 16 values at 5 per line take (16 + 4) / 5 = 4 lines.
        lines += std::max(1, (values + valuesPerLine - 1) / valuesPerLine);
        start = end + 1;
    }
    return lines;
}

}  // namespace glyphfeed
