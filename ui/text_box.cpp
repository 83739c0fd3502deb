#include "text_box.h"

namespace glyphfeed {

TextBox::TextBox(const QString& text, QWidget* parent) : QPlainTextEdit(text, parent)
{
    setBackgroundRole(QPalette::Base);
}

void TextBox::setTextMargins(const QMargins& margins)
{
    // The margins lie outside the viewport, which alone paints the text's background.
    setAutoFillBackground(!margins.isNull());
    setViewportMargins(margins);
}

}  // namespace glyphfeed
