/*
 * Turns digit keys pressed on a combo box, or on its open popup, into entry numbers. TypedNumber
 * joins digits typed within the keyboard input interval into one number, and NumberListKeys
 * filters the key presses, feeds TypedNumber and applies the entry it returns.
 */
#include "number_list_keys.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

namespace glyphfeed {

int TypedNumber::type(int digit, Clock::time_point at, int count)
{
    // A digit extends the number only while one is held (typed_ not -1) and it comes within the
    // interval of the previous digit.
    const bool continues = typed_ >= 0 && last_ && at - *last_ <= interval_;
    last_ = at;
    // In a list of 25 entries, 1 then 2 gives 12; a following 3 would make 123, not below 25, so
    // it starts again as 3.
    if (continues && typed_ * 10 + digit < count) {
        typed_ = typed_ * 10 + digit;
        return typed_;
    }
    // A lone digit not below count, such as 7 in a list of 5, selects nothing and clears the
    // number, so the next digit starts afresh.
    typed_ = digit < count ? digit : -1;
    return typed_;
}

namespace {

// The digit the key types, or -1.
int typedDigit(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return -1;
    const QString text = key.text();
    if (text.size() != 1 || text[0] < QLatin1Char('0') || text[0] > QLatin1Char('9'))
        return -1;
    return text[0].unicode() - '0';
}

}  // namespace

NumberListKeys::NumberListKeys(QComboBox* list, std::function<void(int entry)> chosen)
    : QObject(list), list_(list), chosen_(std::move(chosen)),
      typed_(std::chrono::milliseconds(QApplication::keyboardInputInterval()))
{
    list->installEventFilter(this);
    list->view()->installEventFilter(this);
}

bool NumberListKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int digit = typedDigit(static_cast<const QKeyEvent&>(*event));
    if (digit < 0)
        return false;
    const int entry = typed_.type(digit, TypedNumber::Clock::now(), list_->count());
    // A digit that selects nothing is still consumed, so the list's own prefix search never sees
    // it.
    if (entry < 0)
        return true;
    // With the popup open the entry is only highlighted and chosen_ is not called; Enter then
    // makes the choice.
    if (watched == list_->view()) {
        list_->view()->setCurrentIndex(list_->model()->index(entry, list_->modelColumn(), list_->rootModelIndex()));
        return true;
    }
    list_->setCurrentIndex(entry);
    chosen_(entry);
    return true;
}

}  // namespace glyphfeed
