#pragma once

#include <QMessageBox>
#include <QString>
#include <vector>

#include "modal_driver.h"

namespace glyphfeed {

// Records every modal message box that appears while it lives, then presses its OK button (or the
// button chosen with answerWith), so a dialog test can run code that shows messages and check what
// the user would have seen.
class MessageBoxCatcher {
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QString okText;
        QWidget* owner;
        QRect frame;   // where it stands on the screen, its frame included
        QStringList buttonTexts;   // every button's text, in the order the box lays them out
        QString defaultText;       // the text of the button that Enter presses
        QString informativeText;   // the text beneath the main one
    };

    // From now on, a box with this button gets it pressed instead of OK; NoButton presses Esc.
    void answerWith(QMessageBox::StandardButton button) { answer_ = button; key_ = 0; }
    // From now on, every box gets this key (Enter, Esc) instead of a button.
    void answerWithKey(Qt::Key key) { key_ = key; }

    const std::vector<Seen>& seen() const { return seen_; }
    QStringList texts() const;
    // Processes events until `count` boxes have been seen or the deadline passes.
    bool waitFor(std::size_t count, int timeoutMs = 10000);

private:
    void answer(QMessageBox& box);
    static QStringList buttonTexts(const QMessageBox& box);

    std::vector<Seen> seen_;
    QMessageBox::StandardButton answer_ = QMessageBox::Ok;
    int key_ = 0;  // a Qt::Key, or 0 for a button
    ModalDriver<QMessageBox> driver_{[this](QMessageBox& box) { answer(box); }};
};

}  // namespace glyphfeed
