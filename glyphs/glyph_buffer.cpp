#include "glyph_buffer.h"

#include <cstdio>

namespace glyphs {
namespace {

int byteOf(int row, int column) { return 2 * row + column / 8; }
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
    for (int row = 0; row < kRows; ++row)
        bytes_[2 * row] = slot[row];
}

GlyphSlotBytes GlyphBuffer::slotImage() const
{
    if (bytesPerRow_ == 2)
        return bytes_;
    GlyphSlotBytes image{};
    for (int row = 0; row < kRows; ++row)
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
            std::snprintf(value, sizeof value, "0x%02X", bytes_[2 * row + k]);
            text += value;
            text += (row == 7 || row == 15) ? ",\n" : ",";
        }
    }
    return text;
}

}  // namespace glyphs
