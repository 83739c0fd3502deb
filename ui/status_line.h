#pragma once

#include <QStatusBar>

class QLabel;

namespace glyphfeed {

// A status line along the bottom of a dialog: a status bar, as screen readers know one, named
// `name`, that holds one label; its text may take several lines, broken where they are full.
class StatusLine : public QStatusBar {
    Q_OBJECT

public:
    StatusLine(const QString& name, QWidget* parent);

    void setText(const QString& text);
    QString text() const;

private:
    QLabel* const label_;
};

}  // namespace glyphfeed
