#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace glyphfeed {

constexpr int kSlotRows = 16;
// Rows of a slot above the baseline in the cell of 16-pixel Chinese fonts (Unifont, WenQuanYi,
// the cards' own libraries); the other two lie below it.
constexpr int kCellAscent = 14;
constexpr int kMaxBitmapWidth = 32;

// One glyph as the font draws it, around its origin on the baseline. The bitmap's row i lies
// `top - 1 - i` rows above the baseline; its column c is `left + c` columns right of the origin.
struct Glyph {
    int advance = 0;  // columns from this glyph's origin to the next one's
    int left = 0;
    int top = 0;
    int width = 0;    // the bitmap's columns; wider than kMaxBitmapWidth fits no slot
    std::vector<std::uint32_t> rows;  // top row first, column c in bit (31 - c)
};

// How a font's glyphs were made, for the summary.
enum class Drawing { Bitmaps, Outlines };

// The glyphs of a font by Unicode code point, and where its baseline goes in a slot.
struct Font {
    int ascent = kCellAscent;  // slot rows above the baseline
    Drawing drawing = Drawing::Bitmaps;
    std::unordered_map<char32_t, Glyph> glyphs;
};

}  // namespace glyphfeed
