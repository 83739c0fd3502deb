/*
 * Draws the model's grid as a widget placed over the dialog's fixed grid area and turns mouse, key
 * and input method events into model calls. Positions are converted to dialog pixels at 1× before
 * they reach the model, and painted rectangles are scaled the other way. strokeButton_ records
 * which button owns the current stroke, from press until that button's release. The edited signal
 * follows every change, and typed hands text on to the character input.
 */
#include "glyph_grid_view.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace glyphfeed {

namespace {

// The widget starts on the gap line above and left of cell (0, 0), so the cursor's frame fits.
constexpr int kMargin = 1;
// The side is kColumns cells of kCellPitch pixels plus the leading margin, and it is square
// because the rows use the same size.
constexpr int kSide = GlyphBuffer::kColumns * kCellPitch + kMargin;

}  // namespace

GlyphGridView::GlyphGridView(GlyphEditorModel& model, QWidget* parent) : QWidget(parent), model_(model)
{
    setObjectName(QStringLiteral("grid"));
    // This sets the initial geometry at 1×, which places the widget at (56, 48) in the dialog.
    setScale(1);
    setFocusPolicy(Qt::NoFocus);
    // Chinese text typed while the grid has the focus arrives through the input method.
    setAttribute(Qt::WA_InputMethodEnabled);
}

void GlyphGridView::setEditable(bool editable)
{
    editable_ = editable;
    // Tab reaches the grid; a press takes the focus only on a cell that takes dots.
    setFocusPolicy(editable ? Qt::TabFocus : Qt::NoFocus);
    // This moves the focus on, so the keyboard is not left on a grid that ignores keys.
    if (!editable && hasFocus())
        focusNextChild();
    update();
}

void GlyphGridView::setScale(double factor)
{
    scale_ = factor;
    setGeometry(scaled({kGridLeft - kMargin, kGridTop - kMargin, kSide, kSide}));
    update();
}

QPoint GlyphGridView::inDialog(QPointF local) const
{
    // This adds the widget's position to get dialog pixels at the current scale, then divides by
    // the scale. At scale 2, with pos (112, 96) and local (17, 3), the result is (129, 99) / 2 =
    // (64, 49), which is row 0, column 1. std::floor keeps points left of the widget negative
    // instead of truncating them toward zero.
    const QPointF point = local + QPointF(pos());
    return {static_cast<int>(std::floor(point.x() / scale_)), static_cast<int>(std::floor(point.y() / scale_))};
}

QRect GlyphGridView::scaled(const QRect& rect) const
{
    // Each edge on its own, so that cells keep their gap lines whatever the scale.
    const auto edge = [this](int at) { return static_cast<int>(std::lround(at * scale_)); };
    // At scale 1.5, a cell from 1 with width 3 gets edges 2 and 6, so it covers pixels 2–5. The
    // next cell starts at 5 × 1.5, rounded to 8, which leaves pixels 6–7 as its gap.
    return QRect(QPoint(edge(rect.left()), edge(rect.top())),
                 QPoint(edge(rect.x() + rect.width()) - 1, edge(rect.y() + rect.height()) - 1));
}

void GlyphGridView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const GlyphBuffer& glyph = model_.glyph();
    const int usable = model_.usableColumns();
    for (int row = 0; row < GlyphBuffer::kRows; ++row) {
        for (int column = 0; column < usable; ++column) {
            const QRect cell(kMargin + kCellPitch * column, kMargin + kCellPitch * row, kCellPaintSize, kCellPaintSize);
            // Lit dots are painted white and dark dots black, with one rectangle for each usable
            // cell.
            painter.fillRect(scaled(cell), glyph.dot(row, column) ? Qt::white : Qt::black);
        }
    }
    // The columns right of the usable ones (all of them while no glyph is loaded) are hatched
    // across the full height.
    if (usable < GlyphBuffer::kColumns) {
        const int left = kMargin + kCellPitch * usable;
        const QRect unused(left, kMargin, kSide - left, kSide - kMargin);
        painter.fillRect(scaled(unused), QBrush(palette().color(QPalette::Mid), Qt::BDiagPattern));
    }
    // The cursor frame is drawn only while the grid takes input and has the keyboard focus.
    if (!editable_ || !hasFocus())
        return;
    // In the gap lines only, so no dot is hidden.
    const GlyphCell at = model_.cursor();
    // There is no margin here: cell c is painted from 1 + 4c, so the gap line left of it is at 4c.
    // The 5-pixel lines cover the gap lines on both sides.
    const int x = kCellPitch * at.column;
    const int y = kCellPitch * at.row;
    const QColor highlight = palette().color(QPalette::Highlight);
    for (const QRect& line : {QRect(x, y, kCellPitch + 1, 1), QRect(x, y + kCellPitch, kCellPitch + 1, 1),
                              QRect(x, y, 1, kCellPitch + 1), QRect(x + kCellPitch, y, 1, kCellPitch + 1)})
        painter.fillRect(scaled(line), highlight);
}

void GlyphGridView::mousePressEvent(QMouseEvent* event)
{
    // Only the left and right buttons draw. A press of either while a stroke is running is passed
    // on without a model call.
    const bool drawing = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    const QPoint point = inDialog(event->position());
    if (!drawing || strokeButton_ != Qt::NoButton ||
        !model_.press(point.x(), point.y(), event->button() == Qt::LeftButton)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The focus is taken only after the model accepted the press, that is, on a cell that takes
    // dots.
    setFocus(Qt::MouseFocusReason);
    strokeButton_ = event->button();
    update();
    emit edited();
}

void GlyphGridView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves count only while the stroke's own button is still held.
    if (strokeButton_ == Qt::NoButton || !(event->buttons() & strokeButton_)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const QPoint point = inDialog(event->position());
    model_.dragTo(point.x(), point.y());
    update();
    emit edited();
}

void GlyphGridView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != strokeButton_ || strokeButton_ == Qt::NoButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    model_.release();
    strokeButton_ = Qt::NoButton;
}

void GlyphGridView::keyPressEvent(QKeyEvent* event)
{
    // Any modifier other than the keypad one passes the key on, so shortcuts such as Ctrl+Z reach
    // the dialog.
    if (!editable_ || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Left:
        model_.moveCursor(0, -1);
        break;
    case Qt::Key_Right:
        model_.moveCursor(0, 1);
        break;
    case Qt::Key_Up:
        model_.moveCursor(-1, 0);
        break;
    case Qt::Key_Down:
        model_.moveCursor(1, 0);
        break;
    case Qt::Key_Space:
        // Holding Space down would flip the dot back and forth.
        if (!event->isAutoRepeat()) {
            model_.toggleAtCursor();
            emit edited();
        }
        break;
    default:
        // Printable text is handed to the character input, and the grid does not repaint because
        // nothing in it changed.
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
    // Events without committed text are accepted too, so composition text is neither shown nor
    // passed on.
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

}  // namespace glyphfeed
