#pragma once

#include "font_library_file.h"
#include "glyph_buffer.h"
#include "template_dialog.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace glyphs {

// Shows one glyph of the font library as a 16 × 16 grid; a left press lights a dot, a right press
// darkens it, and "保存" writes the glyph back into its slot. Faults are never reported: an unusable
// input or an unusable file simply changes nothing.
class GlyphEditorDialog : public ui::TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kIdInput = 1001;
    static constexpr int kIdHexText = 1002;
    static constexpr int kIdSave = 1003;

    explicit GlyphEditorDialog(QWidget* parent = nullptr);

    const GlyphBuffer& glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void loadTypedCharacter();
    void save();
    void editDot(QPoint position, bool lit);
    void showHexText();

    QLineEdit* const input_;
    QPushButton* const okButton_;
    QPushButton* const saveButton_;
    QPlainTextEdit* const hexView_;
    GlyphBuffer glyph_;
    bool editable_ = false;
    long slotOffset_ = 0;
};

}  // namespace glyphs
