#pragma once

#include <optional>

namespace glyphs {

// The grid's place in the dialog's client area, in pixels: cell (r, c) is painted as the 3 × 3 pixels
// from (57 + 4c, 49 + 4r) and answers presses on the 4 × 4 pixels from there, its gap line included.
inline constexpr int kGridLeft = 57;
inline constexpr int kGridTop = 49;
inline constexpr int kCellPitch = 4;
inline constexpr int kCellPaintSize = 3;

struct GlyphCell {
    int row;
    int column;
    bool operator==(const GlyphCell&) const = default;
};

// The cell under a press at (x, y), among the columns a glyph of `bytesPerRow` bytes uses.
std::optional<GlyphCell> cellAt(int x, int y, int bytesPerRow);

}  // namespace glyphs
