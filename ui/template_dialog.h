#pragma once

#include <QDialog>
#include <QHash>

#include "dialog_template.h"
#include "dialog_units.h"

class QAbstractButton;
class QButtonGroup;

namespace ui {

// A dialog built from its table of controls, in the dialog font, with each control reachable by its
// identifier (also its object name, for tests).
class TemplateDialog : public QDialog {
public:
    explicit TemplateDialog(const DialogSpec& spec, QWidget* parent = nullptr);

    QWidget* control(int id) const;
    template <typename Widget>
    Widget* controlAs(int id) const
    {
        return qobject_cast<Widget*>(control(id));
    }
    QAbstractButton* button(int id) const;

    // The checked button of the radio group that begins with `firstId`, counted from 0; -1 for none.
    int radioIndex(int firstId) const;
    // Checks button `index` of that group; -1 or an index beyond the group checks none.
    void setRadioIndex(int firstId, int index);

    const DialogUnits& units() const { return units_; }

private:
    QWidget* createControl(const ControlSpec& spec);
    void addToRadioGroup(const ControlSpec& spec, QAbstractButton* radio);

    DialogUnits units_;
    QHash<int, QWidget*> controls_;
    QHash<int, QButtonGroup*> radioGroups_;   // keyed by the identifier of the group's first button
    QButtonGroup* openGroup_ = nullptr;
};

}  // namespace ui
