#pragma once

class QString;
class QWidget;

namespace ui {

// A modal message box owned by `owner`: the text, the caption, an OK button and no icon.
void showMessage(QWidget* owner, const QString& text, const QString& caption);

}  // namespace ui
