/*
 * Maps the dialog's 1× pixel coordinates to grid cells. It finds the cell under a point, lists the
 * cells crossed by a straight drag segment, and clamps the keyboard cursor to the rows and to the
 * columns a glyph's byte width uses.
 */
#include "glyph_grid.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "glyph_buffer.h"

namespace glyphfeed {

std::optional<GlyphCell> cellAt(int x, int y, int bytesPerRow)
{
    // This is tested before dividing because integer division truncates toward zero: x = 55 would
    // give (55 − 57) / 4 = 0, which would wrongly be column 0.
    if (x < kGridLeft || y < kGridTop)
        return std::nullopt;
    // For example, (65, 53) gives column (65 − 57) / 4 = 2 and row (53 − 49) / 4 = 1.
    const GlyphCell cell{(y - kGridTop) / kCellPitch, (x - kGridLeft) / kCellPitch};
    if (cell.row >= GlyphBuffer::kRows || cell.column >= 8 * bytesPerRow)
        return std::nullopt;
    return cell;
}

std::vector<GlyphCell> cellsAlong(int fromX, int fromY, int toX, int toY, int bytesPerRow)
{
    // One step per pixel along the longer axis reaches every pixel of the path.
    const int steps = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
    std::vector<GlyphCell> cells;
    for (int step = 0; step <= steps; ++step) {
        // A zero-length segment (steps 0) samples only its start, which avoids a division by zero.
        const double share = steps == 0 ? 0.0 : static_cast<double>(step) / steps;
        const int x = fromX + static_cast<int>(std::lround((toX - fromX) * share));
        const int y = fromY + static_cast<int>(std::lround((toY - fromY) * share));
        const std::optional<GlyphCell> cell = cellAt(x, y, bytesPerRow);
        // Each new cell is kept only if it is not already in the list, so each cell appears once
        // even when several pixels fall on it.
        if (cell && std::find(cells.begin(), cells.end(), *cell) == cells.end())
            cells.push_back(*cell);
    }
    return cells;
}

GlyphCell movedCursor(GlyphCell cursor, int rows, int columns, int bytesPerRow)
{
    return {std::clamp(cursor.row + rows, 0, GlyphBuffer::kRows - 1),
            std::clamp(cursor.column + columns, 0, 8 * bytesPerRow - 1)};
}

}  // namespace glyphfeed
