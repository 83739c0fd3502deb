#pragma once

#include <optional>
#include <string>

#include "glyph_editor_model.h"
#include "glyph_editor_table.h"
#include "template_dialog.h"

class QLineEdit;
class QPushButton;

namespace glyphfeed {

class StatusLine;
class TextBox;

class GlyphGridView;

// The face of GlyphEditorModel: shows one glyph of the font library as a 16 × 16 grid; a press or a drag lights (left button) or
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

    const GlyphBuffer& glyph() const { return model_.glyph(); }
    // Whether a glyph is on the grid, taking dots.
    bool hasGlyph() const { return model_.hasGlyph(); }
    const std::optional<FontLibraryFile>& library() const { return model_.library(); }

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
    void chooseLibrary();
    void openLibrary(const std::string& path);
    // The zoom the user chose, shown and remembered.
    void zoomTo(int factor);
    // True when nothing unsaved would be lost, or the user saved it or chose to drop it.
    bool mayDropEdits();
    // Shows the model as it now stands: grid, hexadecimal text, status, "保存", and its lines on
    // standard error.
    void showModel();
    void tell(const std::optional<GlyphEditorMessage>& message);
    // Keeps every line of the hexadecimal text to whole values.
    void fitHexText();

    QLineEdit* const input_;
    QPushButton* const okButton_;
    QPushButton* const saveButton_;
    TextBox* const hexView_;
    StatusLine* const status_;
    GlyphEditorModel model_;
    GlyphGridView* const grid_;
    bool checked_ = false;
    int wheelAngle_ = 0;
};

}  // namespace glyphfeed
