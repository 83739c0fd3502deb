#pragma once

#include <QString>
#include <memory>

class QMessageBox;
class QWidget;

namespace glyphfeed {

enum class MessagePlacement {
    OverOwner,      // centred over the owner's window
    ScreenCentre,   // centred on the owner's screen, for an owner too small to be seen
};

// Every box is wide enough for its caption to show in full in the title bar. It opens at the zoom
// factor remembered last, as far as the screen holds it, and Ctrl+= / Ctrl+- / Ctrl+0 change it.

// A modal message box owned by `owner`: the text, the caption, an OK button and no icon.
void showMessage(QWidget* owner, const QString& text, const QString& caption,
                 MessagePlacement placement = MessagePlacement::OverOwner);

// The same box with `reason` beneath the text, for a message that says what could not be done and why.
void showMessageWithReason(QWidget* owner, const QString& text, const QString& reason, const QString& caption,
                           MessagePlacement placement = MessagePlacement::OverOwner);

// The same box built, laid out and given its window when it is made, so that showing it later
// costs the owner's thread less than a frame: a box's first construction and window take several
// frames, paid for here before the owner is on the screen rather than when a result must appear.
class ReadyMessageBox {
public:
    ReadyMessageBox(QWidget* owner, const QString& caption);
    ~ReadyMessageBox();
    ReadyMessageBox(const ReadyMessageBox&) = delete;
    ReadyMessageBox& operator=(const ReadyMessageBox&) = delete;

    // As showMessage, or as showMessageWithReason when `reason` is not empty.
    void show(const QString& text, const QString& reason);

private:
    std::unique_ptr<QMessageBox> box_;
};

enum class SaveAnswer { Save, Discard, Cancel };

// A modal question owned by `owner`, in the same style, before unsaved work would be lost: the
// buttons "保存" (the default), "不保存" and "取消"; Esc or closing the box answers Cancel.
SaveAnswer askToSave(QWidget* owner, const QString& text, const QString& caption);

// A modal question owned by `owner`, in the same style, before a step that cannot be undone: the
// buttons "是" and "否", with "否" the default; Enter, Esc or closing the box answer "否". True
// only for "是".
bool askToGoOn(QWidget* owner, const QString& text, const QString& caption);

}  // namespace glyphfeed
