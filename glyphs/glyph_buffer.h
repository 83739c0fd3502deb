#pragma once

#include <string>
#include <string_view>

#include "font_library_file.h"

namespace glyphfeed {

// The glyph being edited, always as 16 rows of two bytes (bit 7 the leftmost dot) whatever the width
// of the character; a single-byte character uses the left byte of each row and keeps the right one 0.
class GlyphBuffer {
public:
    static constexpr int kRows = 16;
    static constexpr int kColumns = 16;

    // Takes a slot as the file holds it: 32 bytes for a double-byte character, rows in bytes 0 to 15
    // for a single-byte one.
    void load(const GlyphSlotBytes& slot, int bytesPerRow);
    // The slot as it is written back; a single-byte glyph is followed by 16 zero bytes.
    GlyphSlotBytes slotImage() const;

    bool dot(int row, int column) const;
    void setDot(int row, int column, bool lit);
    // Puts back bytes taken from bytes() earlier, of a glyph of the same width.
    void setBytes(const GlyphSlotBytes& bytes) { bytes_ = bytes; }

    int bytesPerRow() const { return bytesPerRow_; }
    const GlyphSlotBytes& bytes() const { return bytes_; }

    // The glyph's bytes as "0xAB," each, a line feed after the bytes of rows 7 and 15.
    std::string hexText() const;

    // Each value of hexText() is this many characters, its comma included.
    static constexpr int kHexValueLength = 5;

private:
    GlyphSlotBytes bytes_{};
    int bytesPerRow_ = 2;
};

// How many values of hexText() a text line `lineWidth` pixels wide holds, in a font whose characters
// are all `characterWidth` wide; at least 1.
int hexValuesPerLine(double lineWidth, double characterWidth);
// The room to leave at the right of such a line so that, breaking anywhere, it holds whole values
// and breaks only after a comma; 0 when the line holds less than one value.
int hexLineSpare(double lineWidth, double characterWidth);
// How many lines the hexadecimal text `text` takes when each holds `valuesPerLine` values; the
// empty line after its last line feed does not count.
int hexLineCount(std::string_view text, int valuesPerLine);

}  // namespace glyphfeed
