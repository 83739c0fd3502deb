#pragma once

#include <string>

#include "editable_glyph.h"
#include "font_library_file.h"
#include "template_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace glyphs {

class GlyphGridView;

// Shows one glyph of the font library as a 16 × 16 grid; a press or a drag lights (left button) or
// darkens (right button) dots, the keyboard moves a cursor cell and flips it, Ctrl+Z undoes a stroke,
// and "保存" writes the glyph back into its slot. Before unsaved dots would be lost (closing, or
// loading a character) it asks whether to save them. A library that cannot be opened, read or
// written is reported on standard error, never in a window.
class GlyphEditorDialog : public ui::TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kIdInput = 1001;
    static constexpr int kIdHexText = 1002;
    static constexpr int kIdSave = 1003;

    explicit GlyphEditorDialog(std::string libraryPath = kFontLibraryFileName, QWidget* parent = nullptr);

    const GlyphBuffer& glyph() const { return edits_.glyph(); }

    // Esc and the title bar's close: asks first when there are unsaved dots.
    void reject() override;

private:
    void loadTypedCharacter();
    bool save();
    void undo();
    void redo();
    // True when nothing unsaved would be lost, or the user saved it or chose to drop it.
    bool mayDropEdits();
    // Shows the glyph as it now stands: grid, hexadecimal text, and "保存" enabled while it is unsaved.
    void showEdits();
    void reportLibraryFailure() const;

    QLineEdit* const input_;
    QPushButton* const okButton_;
    QPushButton* const saveButton_;
    QPlainTextEdit* const hexView_;
    FontLibraryFile library_;
    EditableGlyph edits_;
    GlyphGridView* const grid_;
    bool editable_ = false;
    long slotOffset_ = 0;
};

}  // namespace glyphs
