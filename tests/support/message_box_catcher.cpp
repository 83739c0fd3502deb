/*
 * Answers each message box that ModalDriver hands over. answer records what the box shows in
 * seen_, then presses a key or a button. texts and waitFor read seen_ back, and waitFor keeps
 * events flowing, without which the driver's timer never fires.
 */
#include "message_box_catcher.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>
#include <algorithm>

namespace glyphfeed {

void MessageBoxCatcher::answer(QMessageBox& box)
{
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // The driver calls again on each tick while the box stays open, so a box that outlives its
    // answer is recorded once more each time.
    seen_.push_back({box.windowTitle(), box.text(), box.icon(), box.standardButtons(), ok ? ok->text() : QString(),
                     box.parentWidget(), box.frameGeometry(), buttonTexts(box),
                     box.defaultButton() ? box.defaultButton()->text() : QString(), box.informativeText()});
    if (key_ != 0 || answer_ == QMessageBox::NoButton) {
        // Where the user's key goes: to the box's focused button, or the box itself.
        QWidget* focused = box.focusWidget();
        QTest::keyClick(focused ? focused : &box, key_ != 0 ? static_cast<Qt::Key>(key_) : Qt::Key_Escape);
        return;
    }
    QAbstractButton* chosen = box.button(answer_);
    if (chosen == nullptr)
        chosen = ok;
    chosen ? chosen->click() : box.reject();
}

QStringList MessageBoxCatcher::buttonTexts(const QMessageBox& box)
{
    // The button box lays its buttons out in the platform's order, left to right.
    QList<QAbstractButton*> buttons = box.buttons();
    // Sorting by screen position needs the box shown and laid out, which it is while the driver
    // hands it over.
    std::sort(buttons.begin(), buttons.end(),
              [](QAbstractButton* a, QAbstractButton* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    QStringList texts;
    for (QAbstractButton* button : buttons)
        texts << button->text();
    return texts;
}

QStringList MessageBoxCatcher::texts() const
{
    QStringList texts;
    for (const Seen& s : seen_)
        texts << s.text;
    return texts;
}

bool MessageBoxCatcher::waitFor(std::size_t count, int timeoutMs)
{
    return QTest::qWaitFor([&] { return seen_.size() >= count; }, timeoutMs);
}

}  // namespace glyphfeed
