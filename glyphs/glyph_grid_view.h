#pragma once

#include <QWidget>

#include "glyph_editor_model.h"

namespace glyphfeed {

// The 16 × 16 grid of the glyph editor, at its fixed pixel place in the dialog (the widget also
// covers the gap lines around the cells), all of it times the dialog's scale. A press lights (left)
// or darkens (right) the cell under it and every cell the pointer then crosses until the release;
// with the keyboard focus, the arrow keys move a cursor cell, framed in the gap lines around it,
// and Space flips its dot. Any other text typed there (from the keyboard or an input method) is
// meant for the character input. Cells that take no dots (the right half of a single-byte glyph,
// or the whole grid while no glyph is loaded) are hatched, and presses on them do nothing. What a
// press, a drag or a key changes is the model's.
class GlyphGridView : public QWidget {
    Q_OBJECT

public:
    GlyphGridView(GlyphEditorModel& model, QWidget* parent);

    // Until a glyph is loaded the grid shows none, and takes no input and no focus.
    void setEditable(bool editable);
    // Places and draws the grid `factor` times its own size; a factor that is no whole number (a
    // desktop whose text is larger than at 96 dpi) rounds each cell's edges to whole pixels.
    void setScale(double factor);
    GlyphCell cursor() const { return model_.cursor(); }

signals:
    // A press, a drag or a key may have changed the glyph.
    void edited();
    // Text was typed while the grid had the focus.
    void typed(const QString& text);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    // A position in the widget as a pixel of the dialog at 1×, where the grid's geometry is defined.
    QPoint inDialog(QPointF local) const;
    // A rectangle in the widget's pixels at 1×, as painted at the present scale.
    QRect scaled(const QRect& rect) const;

    GlyphEditorModel& model_;
    bool editable_ = false;
    double scale_ = 1;
    Qt::MouseButton strokeButton_ = Qt::NoButton;
};

}  // namespace glyphfeed
