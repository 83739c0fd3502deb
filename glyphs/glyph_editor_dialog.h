#pragma once

#include <optional>
#include <string>

#include "editable_glyph.h"
#include "font_library_file.h"
#include "glyph_editor_table.h"
#include "template_dialog.h"

class QLineEdit;
class QPushButton;

namespace glyphfeed {

class StatusLine;
class TextBox;

class GlyphGridView;
struct TypedCharacter;

// Shows one glyph of the font library as a 16 × 16 grid; a press or a drag lights (left button) or
// darkens (right button) dots, the keyboard moves a cursor cell and flips it, Ctrl+Z undoes a stroke,
// and "保存" writes the glyph back into its slot. The grid shows a glyph only while the character in
// the input has one that was read from the library; otherwise it shows none and takes no dots, and
// the status line under the controls says why. Before unsaved dots would be lost (closing, loading a
// character, opening another library with Ctrl+O) it asks whether to save them. Ctrl+= / Ctrl+- /
// Ctrl+0 and Ctrl with the wheel show the whole dialog at 1 to 4 times its size, as remembered in
// the user's settings.
class GlyphEditorDialog : public TemplateDialog, public GlyphEditorControls {
    Q_OBJECT

public:
    // `libraryPath`: the font library to edit, checked when the dialog first shows, where a library
    // that cannot be read is reported in a message; none when no library is open yet.
    explicit GlyphEditorDialog(std::optional<std::string> libraryPath = std::string(kFontLibraryFileName),
                               QWidget* parent = nullptr);

    const GlyphBuffer& glyph() const { return edits_.glyph(); }
    // Whether a glyph is on the grid, taking dots.
    bool hasGlyph() const { return editable_; }
    const std::optional<FontLibraryFile>& library() const { return library_; }

    // Shows the dialog `factor` times its own size, as far as the screen holds it; returns the
    // factor shown. Stores nothing; the keys and the wheel store what they choose.
    int setZoom(int factor);

    // Esc and the title bar's close: asks first when there are unsaved dots.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadTypedCharacter();
    bool save();
    void undo();
    void redo();
    void chooseLibrary();
    // Takes `path` as the library when glyphs can be read from it; otherwise says why and keeps
    // the library there was, if any. A copy, since it may be the path of the library it drops.
    void openLibrary(std::string path);
    // The zoom the user chose, shown and remembered.
    void zoomTo(int factor);
    // True when nothing unsaved would be lost, or the user saved it or chose to drop it.
    bool mayDropEdits();
    // Shows the glyph as it now stands: grid, hexadecimal text, status, and "保存" enabled while it
    // is unsaved.
    void showEdits();
    // Takes the glyph off the grid: nothing to edit, and the status line's two lines instead.
    void showNoGlyph(const std::string& subject, const std::string& event);
    void showStatus(const std::string& subject, const std::string& event);
    // Keeps every line of the hexadecimal text to whole values.
    void fitHexText();

    QLineEdit* const input_;
    QPushButton* const okButton_;
    QPushButton* const saveButton_;
    TextBox* const hexView_;
    StatusLine* const status_;
    std::optional<FontLibraryFile> library_;
    EditableGlyph edits_;
    GlyphGridView* const grid_;
    bool editable_ = false;
    long slotOffset_ = 0;
    // The status line's first line while a glyph is shown, and its second while it is unchanged.
    std::string subject_;
    std::string cleanEvent_;
    std::string statusSubject_;   // the first line shown now
    bool checked_ = false;
    int wheelAngle_ = 0;
};

}  // namespace glyphfeed
