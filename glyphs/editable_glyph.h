#pragma once

#include <vector>

#include "glyph_buffer.h"
#include "glyph_grid.h"

namespace glyphfeed {

// The glyph on the grid and how it got there since it was loaded or last saved: edits come in
// strokes (one press to its release, or one toggle from the keyboard), and each stroke can be undone
// and redone. A stroke that reaches a cell counts as an edit even when it changes no dot.
class EditableGlyph {
public:
    // Takes a slot as the file holds it; this is the clean state, with nothing to undo or redo.
    void load(const GlyphSlotBytes& slot, int bytesPerRow);
    // The glyph as it stands is now in the file: the clean state, with nothing to undo or redo.
    void markSaved();

    // A stroke that lights (`lit`) or darkens every cell it reaches.
    void beginStroke(bool lit);
    // Applies the open stroke to `cells`; true when it reached any. No effect without an open stroke.
    bool strokeThrough(const std::vector<GlyphCell>& cells);
    void endStroke();
    bool inStroke() const { return strokeOpen_; }
    // Flips one dot, as a stroke of its own.
    void toggle(GlyphCell cell);

    // Each ends an open stroke first; false when there is nothing to undo or redo.
    bool undo();
    bool redo();

    // True while the grid differs from the clean state by at least one stroke.
    bool isModified() const { return position_ > 0; }
    const GlyphBuffer& glyph() const { return glyph_; }

private:
    void recordStroke();

    GlyphBuffer glyph_;
    // The glyph after each stroke, the clean state first; position_ is the one shown.
    std::vector<GlyphSlotBytes> states_{GlyphSlotBytes{}};
    std::size_t position_ = 0;
    bool strokeOpen_ = false;
    bool strokeRecorded_ = false;
    bool strokeLights_ = true;
};

}  // namespace glyphfeed
