#include "glyph_grid_view.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace glyphs {
namespace {

// The widget starts on the gap line above and left of cell (0, 0), so the cursor's frame fits.
constexpr int kMargin = 1;
constexpr int kSide = GlyphBuffer::kColumns * kCellPitch + kMargin;

}  // namespace

GlyphGridView::GlyphGridView(EditableGlyph& glyph, QWidget* parent) : QWidget(parent), glyph_(glyph)
{
    setObjectName(QStringLiteral("grid"));
    setGeometry(kGridLeft - kMargin, kGridTop - kMargin, kSide, kSide);
    setFocusPolicy(Qt::NoFocus);
    // Chinese text typed while the grid has the focus arrives through the input method.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void GlyphGridView::setEditable(bool editable)
{
    editable_ = editable;
    setFocusPolicy(editable ? Qt::StrongFocus : Qt::NoFocus);
}

GlyphCell GlyphGridView::cursor() const { return movedCursor(cursor_, 0, 0, glyph_.glyph().bytesPerRow()); }

QPoint GlyphGridView::inDialog(QPointF local) const { return local.toPoint() + pos(); }

void GlyphGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const GlyphBuffer& glyph = glyph_.glyph();
    for (int row = 0; row < GlyphBuffer::kRows; ++row) {
        for (int column = 0; column < GlyphBuffer::kColumns; ++column) {
            const QRect cell(kMargin + kCellPitch * column, kMargin + kCellPitch * row, kCellPaintSize, kCellPaintSize);
            painter.fillRect(cell, glyph.dot(row, column) ? Qt::white : Qt::black);
        }
    }
    if (!editable_ || !hasFocus())
        return;
    // In the gap lines only, so no dot is hidden.
    const GlyphCell at = cursor();
    painter.setPen(palette().color(QPalette::Highlight));
    painter.drawRect(kCellPitch * at.column, kCellPitch * at.row, kCellPitch, kCellPitch);
}

void GlyphGridView::mousePressEvent(QMouseEvent* event)
{
    const bool drawing = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    if (!editable_ || !drawing || strokeButton_ != Qt::NoButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    strokeButton_ = event->button();
    glyph_.beginStroke(strokeButton_ == Qt::LeftButton);
    lastPoint_ = inDialog(event->position());
    strokeTo(lastPoint_);
}

void GlyphGridView::mouseMoveEvent(QMouseEvent* event)
{
    if (strokeButton_ == Qt::NoButton || !(event->buttons() & strokeButton_)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    strokeTo(inDialog(event->position()));
}

void GlyphGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != strokeButton_ || strokeButton_ == Qt::NoButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    glyph_.endStroke();
    strokeButton_ = Qt::NoButton;
}

void GlyphGridView::strokeTo(QPoint point)
{
    const std::vector<GlyphCell> cells =
        cellsAlong(lastPoint_.x(), lastPoint_.y(), point.x(), point.y(), glyph_.glyph().bytesPerRow());
    lastPoint_ = point;
    if (glyph_.strokeThrough(cells))
        cursor_ = cells.back();
    update();
    emit edited();
}

void GlyphGridView::keyPressEvent(QKeyEvent* event)
{
    if (!editable_ || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int bytesPerRow = glyph_.glyph().bytesPerRow();
    switch (event->key()) {
    case Qt::Key_Left:
        cursor_ = movedCursor(cursor(), 0, -1, bytesPerRow);
        break;
    case Qt::Key_Right:
        cursor_ = movedCursor(cursor(), 0, 1, bytesPerRow);
        break;
    case Qt::Key_Up:
        cursor_ = movedCursor(cursor(), -1, 0, bytesPerRow);
        break;
    case Qt::Key_Down:
        cursor_ = movedCursor(cursor(), 1, 0, bytesPerRow);
        break;
    case Qt::Key_Space:
        // Holding Space down would flip the dot back and forth.
        if (!event->isAutoRepeat()) {
            glyph_.toggle(cursor());
            emit edited();
        }
        break;
    default:
        if (!event->text().isEmpty() && event->text().at(0).isPrint()) {
            emit typed(event->text());
            return;
        }
        QWidget::keyPressEvent(event);
        return;
    }
    update();
}

void GlyphGridView::inputMethodEvent(QInputMethodEvent* event)
{
    if (!event->commitString().isEmpty())
        emit typed(event->commitString());
    event->accept();
}

void GlyphGridView::focusInEvent(QFocusEvent* event)
{
    update();
    QWidget::focusInEvent(event);
}

void GlyphGridView::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace glyphs
