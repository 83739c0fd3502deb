/*
 * Keeps an undo history of whole glyph byte images in states_, position_ marking the one on the
 * grid. load and markSaved reset the history to the current bytes. An open stroke pushes a new
 * state at its first reach and overwrites that same state at later reaches, so a drag undoes as
 * one step. undo and redo close any open stroke, then move position_ and copy that state into the
 * glyph.
 */
#include "editable_glyph.h"

namespace glyphfeed {

void EditableGlyph::load(const GlyphSlotBytes& slot, int bytesPerRow)
{
    glyph_.load(slot, bytesPerRow);
    markSaved();
}

void EditableGlyph::markSaved()
{
    endStroke();
    states_.assign(1, glyph_.bytes());
    position_ = 0;
}

void EditableGlyph::beginStroke(bool lit)
{
    strokeOpen_ = true;
    strokeRecorded_ = false;
    strokeLights_ = lit;
}

bool EditableGlyph::strokeThrough(const std::vector<GlyphCell>& cells)
{
    if (!strokeOpen_ || cells.empty())
        return false;
    for (const GlyphCell& cell : cells)
        glyph_.setDot(cell.row, cell.column, strokeLights_);
    recordStroke();
    return true;
}

void EditableGlyph::endStroke() { strokeOpen_ = false; }

void EditableGlyph::toggle(GlyphCell cell)
{
    beginStroke(!glyph_.dot(cell.row, cell.column));
    strokeThrough({cell});
    endStroke();
}

bool EditableGlyph::undo()
{
    endStroke();
    if (position_ == 0)
        return false;
    glyph_.setBytes(states_[--position_]);
    return true;
}

bool EditableGlyph::redo()
{
    endStroke();
    if (position_ + 1 >= states_.size())
        return false;
    glyph_.setBytes(states_[++position_]);
    return true;
}

void EditableGlyph::recordStroke()
{
    // The first cell a stroke reaches makes it a step of its own, and drops what could be redone.
    if (!strokeRecorded_) {
        // Drops the states past position_: with five strokes and two undone, position_ is 3, so
        // states 4 and 5 go and the new stroke becomes state 4.
        states_.resize(position_ + 1);
        states_.push_back(glyph_.bytes());
        ++position_;
        strokeRecorded_ = true;
        return;
    }
    states_[position_] = glyph_.bytes();
}

}  // namespace glyphfeed
