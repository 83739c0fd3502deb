#pragma once

class QString;
class QWidget;

namespace ui {

enum class MessagePlacement {
    OverOwner,      // centred over the owner's window
    ScreenCentre,   // centred on the owner's screen, for an owner too small to be seen
};

// A modal message box owned by `owner`: the text, the caption, an OK button and no icon.
void showMessage(QWidget* owner, const QString& text, const QString& caption,
                 MessagePlacement placement = MessagePlacement::OverOwner);

}  // namespace ui
