#pragma once

#include <QMargins>
#include <QPlainTextEdit>

namespace glyphfeed {

// A multi-line edit box whose text can be kept off its edges, as a line edit's can.
class TextBox : public QPlainTextEdit {
    Q_OBJECT

public:
    TextBox(const QString& text, QWidget* parent);

    // Room between the box's frame and its text, filled with the box's background.
    void setTextMargins(const QMargins& margins);
    QMargins textMargins() const { return viewportMargins(); }
};

}  // namespace glyphfeed
