#pragma once

#include <QDialog>
#include <QHash>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "dialog_template.h"
#include "dialog_units.h"

class QAbstractButton;
class QButtonGroup;

namespace glyphfeed {

// A dialog built from its table of controls, in the dialog font, with each control reachable by its
// identifier (also its object name, for tests). Each radio group is one Tab stop and its arrow keys
// move the check (see RadioGroupKeys).
class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    explicit TemplateDialog(const DialogTemplate& dialog, QWidget* parent = nullptr);

    // Lookups for whoever drives the dialog from outside; null when the table has no such control.
    QWidget* control(int id) const;
    template <typename Widget>
    Widget* controlAs(int id) const
    {
        return qobject_cast<Widget*>(control(id));
    }
    QAbstractButton* button(int id) const;
    // The radio group that begins with the button `firstId`.
    QButtonGroup* radioGroup(int firstId) const;

    // The units at the dialog's present scale.
    const DialogUnits& units() const { return units_; }

    // Shows the dialog `factor` (1 or more) times its table's size: the window, every control's
    // rectangle and the font, so that the proportions hold; 1 is the table's own size.
    void setScale(int factor);
    int scale() const { return units_.scale(); }
    // Shows the dialog `wanted` times its table's size, or the largest factor below that at which it
    // fits on its screen's available area, and keeps a shown dialog on the screen; returns the factor.
    int zoomToFit(int wanted);

protected:
    // Opens the dialog at the factor remembered for every window; the zoom keys change and remember it.
    void followRememberedZoom();
    // For a dialog's constructor, which keeps what it finds: control `id` as a `Widget`. A table without
    // it is a programming fault, reported at once with the dialog's class and the identifier.
    template <typename Widget>
    Widget* requireControl(int id) const
    {
        Widget* widget = controlAs<Widget>(id);
        if (widget == nullptr)
            throw std::logic_error(missingControl(Widget::staticMetaObject.className(), id));
        return widget;
    }
    // The radio group that begins with `firstId` and has exactly `buttonCount` buttons, or the same fault.
    QButtonGroup* requireRadioGroup(int firstId, int buttonCount) const;

private:
    QWidget* createControl(const ControlTemplate& control);
    void placeControls();
    void addToRadioGroup(const ControlTemplate& control, QAbstractButton* radio);
    // "<dialog class>: its table has no <kind> with identifier <id>"
    std::string missingControl(const std::string& kind, int id) const;

    const QSize tableSize_;   // in dialog units
    const DialogUnits baseUnits_;
    DialogUnits units_;
    std::vector<std::pair<QWidget*, ControlTemplate>> placed_;
    QHash<int, QWidget*> controls_;
    QHash<int, QButtonGroup*> radioGroups_;   // keyed by the identifier of the group's first button
    QButtonGroup* openGroup_ = nullptr;
};

// The checked button of a radio group, counted from 0; -1 for none.
int radioIndex(const QButtonGroup& group);
// Checks button `index` of the group; -1 or an index beyond the group checks none.
void setRadioIndex(QButtonGroup& group, int index);

}  // namespace glyphfeed
