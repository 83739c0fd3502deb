#pragma once

#include <optional>
#include <vector>

namespace glyphfeed {

// The grid's place in the dialog's client area, in pixels at the dialog's own size (each of them
// zoom × zoom pixels when zoomed): cell (r, c) is painted as the 3 × 3 pixels from (57 + 4c, 49 + 4r)
// and answers presses on the 4 × 4 pixels from there, its gap line included.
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

// The cells under every pixel of the straight path from (fromX, fromY) to (toX, toY), in the order the
// pointer reaches them, each once: a fast drag reports far-apart positions, and the cells between
// them are crossed all the same.
std::vector<GlyphCell> cellsAlong(int fromX, int fromY, int toX, int toY, int bytesPerRow);

// The keyboard cursor moved by `rows` and `columns`, kept on the cells a glyph of `bytesPerRow`
// bytes uses.
GlyphCell movedCursor(GlyphCell cursor, int rows, int columns, int bytesPerRow);

}  // namespace glyphfeed
