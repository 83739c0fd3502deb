#pragma once

#include <QString>

class QWidget;

namespace ui {

enum class MessagePlacement {
    OverOwner,      // centred over the owner's window
    ScreenCentre,   // centred on the owner's screen, for an owner too small to be seen
};

// A modal message box owned by `owner`: the text, the caption, an OK button and no icon; `detail`,
// when given, stands beneath the text in smaller words.
void showMessage(QWidget* owner, const QString& text, const QString& caption,
                 MessagePlacement placement = MessagePlacement::OverOwner, const QString& detail = {});

enum class SaveAnswer { Save, Discard, Cancel };

// A modal question owned by `owner`, in the same style, before unsaved work would be lost: the
// buttons "保存" (the default), "不保存" and "取消"; Esc or closing the box answers Cancel.
SaveAnswer askToSave(QWidget* owner, const QString& text, const QString& caption);

}  // namespace ui
