#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editable_glyph.h"
#include "font_library_file.h"
#include "glyph_grid.h"

namespace glyphfeed {

inline constexpr char kSaveQuestion[] = "点阵已修改,是否保存?";

// A message box of the glyph editor, captioned kGlyphEditorCaption: its text and the reason beneath.
struct GlyphEditorMessage {
    std::string text;
    std::string reason;
};

// What glyphpad's dialog does, without a toolkit: the library it edits, the glyph on the grid and
// whether it takes dots (Empty: none; Loaded: clean until a stroke reaches a cell, dirty until
// saved), what the hexadecimal text, the status line and "保存" show, and which message comes. The
// grid's presses arrive in the dialog's pixels at its own size, where the grid's geometry is defined.
class GlyphEditorModel {
public:
    // `libraryPath`: the library to edit, none until one is opened.
    explicit GlyphEditorModel(std::optional<std::string> libraryPath);

    // The library given at the start, checked once the window shows.
    std::optional<GlyphEditorMessage> checkLibrary();
    // Takes `path` as the library when glyphs can be read from it; otherwise says why and keeps the
    // library there was, if any. A copy, since it may be the path of the library it drops.
    std::optional<GlyphEditorMessage> openLibrary(std::string path);
    // "确定" or Enter with `typed` in the input: its glyph on the grid, or none and why.
    void load(std::string_view typed);
    // "保存": true when the glyph reached the file.
    bool save();
    bool undo();
    bool redo();

    // A press of the left (`lights`) or right button at (x, y): true when it began a stroke, on a
    // cell that takes dots.
    bool press(int x, int y, bool lights);
    // The stroke goes on to (x, y), through every cell between.
    void dragTo(int x, int y);
    void release();
    void moveCursor(int rows, int columns);
    void toggleAtCursor();
    // The zoom factor could not be remembered: `text` says why, under the character's line.
    void zoomNotRemembered(const std::string& text);

    // Before unsaved dots would be lost (closing, loading, opening another library): true when the
    // user must be asked kSaveQuestion first, and then the answer decides.
    bool asksBeforeDropping();
    enum class DropAnswer { Save, Discard, Cancel };
    // True when the dots may go: saved, or dropped.
    bool answered(DropAnswer answer);

    bool hasGlyph() const { return editable_; }
    const GlyphBuffer& glyph() const { return edits_.glyph(); }
    // The columns that take dots: 16, 8 for a single-byte glyph, none while no glyph is shown.
    int usableColumns() const { return editable_ ? 8 * glyph().bytesPerRow() : 0; }
    GlyphCell cursor() const { return movedCursor(cursor_, 0, 0, glyph().bytesPerRow()); }
    bool saveEnabled() const { return editable_ && edits_.isModified(); }
    std::string hexText() const { return editable_ ? glyph().hexText() : std::string(); }
    // Two lines: what is shown, and what has just happened.
    std::string statusText() const;
    const std::optional<FontLibraryFile>& library() const { return library_; }

    // What to write on standard error since the last call.
    std::string takeStandardError();

private:
    void showNoGlyph(const std::string& subject, const std::string& event);
    // The status of the glyph shown: unsaved, or the event that made it clean.
    void showEditStatus();
    void showStatus(const std::string& subject, const std::string& event);
    void report(const GlyphFileFailure& failure);

    std::optional<FontLibraryFile> library_;
    EditableGlyph edits_;
    bool editable_ = false;
    long slotOffset_ = 0;
    GlyphCell cursor_{0, 0};
    int lastX_ = 0;
    int lastY_ = 0;
    // The status line's first line while a glyph is shown, and its second while it is unchanged.
    std::string subject_;
    std::string cleanEvent_;
    // The status line as shown, and whether an event since replaced its second line.
    std::string statusSubject_;
    std::string statusEvent_;
    std::string standardError_;
};

}  // namespace glyphfeed
