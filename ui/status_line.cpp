/*
 * A status bar without a size grip, holding one word-wrapping label stretched across it; setText
 * and text go straight to that label.
 */
#include "status_line.h"

#include <QLabel>

namespace glyphfeed {

StatusLine::StatusLine(const QString& name, QWidget* parent) : QStatusBar(parent), label_(new QLabel(this))
{
    setSizeGripEnabled(false);
    setAccessibleName(name);
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Plain text shows markup characters in a status message as they are.
    label_->setTextFormat(Qt::PlainText);
    addWidget(label_, 1);
}

void StatusLine::setText(const QString& text) { label_->setText(text); }

QString StatusLine::text() const { return label_->text(); }

}  // namespace glyphfeed
