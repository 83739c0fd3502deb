/*
 * Gives a QButtonGroup of radio buttons the usual desktop keyboard behaviour. radioTabStop and
 * radioArrowTarget work only on a vector of enabled flags indexed by button id. RadioGroupKeys
 * builds that vector from the group, filters every button's events, and after each check, focus or
 * enable change gives StrongFocus to the single tab-stop button and ClickFocus to the rest. Button
 * ids must run from 0 to the count minus 1, because the vector is indexed by id.
 */
#include "radio_group_keys.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>

namespace glyphfeed {

int radioTabStop(const std::vector<bool>& enabled, int checked)
{
    const int count = static_cast<int>(enabled.size());
    // A checked of -1, which QButtonGroup reports when nothing is checked, fails the range test
    // and falls through to the first enabled button.
    if (checked >= 0 && checked < count && enabled[static_cast<std::size_t>(checked)])
        return checked;
    for (int i = 0; i < count; ++i) {
        if (enabled[static_cast<std::size_t>(i)])
            return i;
    }
    return -1;
}

int radioArrowTarget(const std::vector<bool>& enabled, int from, int step)
{
    const int count = static_cast<int>(enabled.size());
    // Starting at 1 keeps `from` itself from being a candidate; with fewer than two buttons the
    // loop is skipped and `from` is returned.
    for (int moved = 1; moved < count; ++moved) {
        // The second modulo keeps negative steps in range: from 0, step -1, count 4 gives ((-1 %
        // 4) + 4) % 4 = 3, the last button.
        const int candidate = ((from + moved * step) % count + count) % count;
        if (enabled[static_cast<std::size_t>(candidate)])
            return candidate;
    }
    return from;
}

namespace {

// +1 or -1 for the arrow keys, 0 for any other key.
int arrowStep(const QKeyEvent& key)
{
    // Arrows with Ctrl, Alt or Meta pass through unhandled.
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return 0;
    switch (key.key()) {
    case Qt::Key_Down:
    case Qt::Key_Right:
        return 1;
    case Qt::Key_Up:
    case Qt::Key_Left:
        return -1;
    default:
        return 0;
    }
}

}  // namespace

RadioGroupKeys::RadioGroupKeys(QButtonGroup* group) : QObject(group), group_(group)
{
    for (QAbstractButton* button : group->buttons())
        button->installEventFilter(this);
    // Checking a button by mouse or by code moves the Tab stop onto it.
    connect(group, &QButtonGroup::idToggled, this, &RadioGroupKeys::updateTabStop);
    updateTabStop();
}

bool RadioGroupKeys::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    switch (event->type()) {
    // Disabling the tab-stop button moves the stop to the first enabled one.
    case QEvent::EnabledChange:
        updateTabStop();
        return false;
    case QEvent::FocusIn:
        // The button's own focus handling hands the Tab stop to whichever button took the focus;
        // it goes back to the checked one once that is done.
        QMetaObject::invokeMethod(this, &RadioGroupKeys::updateTabStop, Qt::QueuedConnection);
        return false;
    case QEvent::KeyPress: {
        const int step = arrowStep(static_cast<const QKeyEvent&>(*event));
        if (step == 0 || button == nullptr)
            return false;
        const int from = group_->id(button);
        // When no other button is enabled the target is the same button, and the key is still
        // consumed without a click.
        QAbstractButton* target = group_->button(radioArrowTarget(enabledButtons(), from, step));
        if (target != button) {
            // The focus reason follows the direction of travel; the click then checks the target,
            // and idToggled moves the Tab stop to it.
            target->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            target->click();
        }
        return true;
    }
    default:
        return false;
    }
}

void RadioGroupKeys::updateTabStop()
{
    const int stop = radioTabStop(enabledButtons(), group_->checkedId());
    for (QAbstractButton* button : group_->buttons())
        button->setFocusPolicy(group_->id(button) == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

std::vector<bool> RadioGroupKeys::enabledButtons() const
{
    const QList<QAbstractButton*> buttons = group_->buttons();
    std::vector<bool> enabled(static_cast<std::size_t>(buttons.size()));
    // Indexing by id is only valid when the ids are 0 to size minus 1; TemplateDialog numbers its
    // groups' buttons that way.
    for (QAbstractButton* button : buttons)
        enabled[static_cast<std::size_t>(group_->id(button))] = button->isEnabled();
    return enabled;
}

}  // namespace glyphfeed
