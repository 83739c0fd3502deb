#include "glyph_grid.h"

#include "glyph_buffer.h"

namespace glyphs {

std::optional<GlyphCell> cellAt(int x, int y, int bytesPerRow)
{
    if (x < kGridLeft || y < kGridTop)
        return std::nullopt;
    const GlyphCell cell{(y - kGridTop) / kCellPitch, (x - kGridLeft) / kCellPitch};
    if (cell.row >= GlyphBuffer::kRows || cell.column >= 8 * bytesPerRow)
        return std::nullopt;
    return cell;
}

}  // namespace glyphs
