/*
 * Builds a QDialog from a DialogTemplate table. Each ControlTemplate becomes a Qt widget, kept in
 * placed_ with its template for relayout and, unless it has kStaticId, in controls_ by id.
 * Consecutive radio buttons are gathered into QButtonGroups keyed by their first button's id, and
 * each group gets a RadioGroupKeys. setScale and zoomToFit rebuild the units and font from the
 * unscaled base and place every control again; followRememberedZoom ties this to the saved zoom
 * and the zoom keys.
 */
#include "template_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_font.h"
#include "radio_group_keys.h"
#include "status_line.h"
#include "text_box.h"
#include "user_settings.h"
#include "zoomed_window.h"

namespace glyphfeed {

namespace {

Qt::WindowFlags windowFlagsFor(DialogFrame frame)
{
    // Without a frame the popup has no title bar; the other frame keeps the title, system menu and
    // close button only, so no minimize or maximize button appears.
    if (frame == DialogFrame::CaptionlessPopup)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QPushButton* makePushButton(const ControlTemplate& control, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(control.text), parent);
    // Only the DefaultPushButton kind becomes the button that Enter presses.
    button->setDefault(control.kind == ControlKind::DefaultPushButton);
    return button;
}

QWidget* makeEditBox(const ControlTemplate& control, QWidget* parent)
{
    // kMultiLine chooses a scrolling TextBox, otherwise a one-line QLineEdit; both honour
    // kReadOnly.
    if (control.style & kMultiLine) {
        auto* edit = new TextBox(QString::fromUtf8(control.text), parent);
        edit->setReadOnly(control.style & kReadOnly);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return edit;
    }
    auto* edit = new QLineEdit(QString::fromUtf8(control.text), parent);
    edit->setReadOnly(control.style & kReadOnly);
    return edit;
}

QLabel* makeStaticText(const ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(control.text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& dialog, QWidget* parent)
    : QDialog(parent, windowFlagsFor(dialog.frame)), tableSize_(dialog.width, dialog.height),
      baseUnits_(DialogUnits(dialogFontAt96Dpi()).atTextRatio(dialogFontScale())), units_(baseUnits_)
{
    setFont(dialogFont());
    setWindowTitle(QString::fromUtf8(dialog.caption));
    for (const ControlTemplate& control : dialog.controls) {
        QWidget* widget = createControl(control);
        placed_.emplace_back(widget, control);
        // The kDisabled style bit alone decides the starting enabled state.
        widget->setEnabled(!(control.style & kDisabled));
        // kStaticId controls are never registered, so any number of them may share it, and
        // control() returns null for it.
        if (control.id != kStaticId) {
            widget->setObjectName(QString::number(control.id));
            controls_.insert(control.id, widget);
        }
    }
    // Placing waits until every widget exists, and the key handlers wait until every radio group
    // is complete, since RadioGroupKeys needs all its buttons at construction.
    placeControls();
    for (QButtonGroup* group : std::as_const(radioGroups_))
        new RadioGroupKeys(group);
}

void TemplateDialog::setScale(int factor)
{
    // Scaling from baseUnits_ makes setScale(1) return to the table's own size whatever factor
    // came before.
    units_ = baseUnits_.scaled(factor);
    setFont(dialogFont(factor));
    placeControls();
}

int TemplateDialog::zoomToFit(int wanted)
{
    // Dividing by the current scale gives the unscaled client size that fittingZoom weighs against
    // the frame and the screen; the factor it picks is the one applied and returned.
    const QSize client = size() / scale();
    setScale(fittingZoom(wanted, {client.width(), client.height()}, windowFrame(*this), availableArea(*this)));
    moveOntoScreen(*this);
    return scale();
}

void TemplateDialog::followRememberedZoom()
{
    zoomToFit(readUserSettings().zoom);
    addZoomKeys(this, [this](ZoomKey key) {
        const int before = scale();
        // The zoom is remembered only when the factor actually changed, so a key that cannot take
        // the dialog further leaves the settings untouched.
        if (zoomToFit(zoomAfter(key, before)) != before)
            rememberZoom(this, scale());
    });
}

void TemplateDialog::placeControls()
{
    // The dialog's fixed size also comes from the table, so the user cannot resize it and each new
    // scale resizes it.
    setFixedSize(units_.toPixelsX(tableSize_.width()), units_.toPixelsY(tableSize_.height()));
    for (const auto& [widget, control] : placed_) {
        const QRect rect = units_.toPixels({control.x, control.y, control.width, control.height});
        if (control.kind == ControlKind::DropDownList || control.kind == ControlKind::ComboBox) {
            // The table's height is that of the opened list; the closed box keeps its natural height.
            widget->setGeometry(rect.x(), rect.y(), rect.width(), widget->sizeHint().height());
        } else {
            widget->setGeometry(rect);
        }
    }
}

QWidget* TemplateDialog::createControl(const ControlTemplate& control)
{
    // Any other kind of control ends the open run of radio buttons, so radio buttons separated by
    // another control fall into separate groups.
    if (control.kind != ControlKind::RadioButton)
        openGroup_ = nullptr;
    switch (control.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
        return makePushButton(control, this);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(QString::fromUtf8(control.text), this);
        addToRadioGroup(control, radio);
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(QString::fromUtf8(control.text), this);
    case ControlKind::StaticText:
        return makeStaticText(control, this);
    case ControlKind::EditBox:
        return makeEditBox(control, this);
    case ControlKind::DropDownList:
        return new QComboBox(this);
    case ControlKind::ComboBox: {
        auto* box = new QComboBox(this);
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setAccessibleName(QString::fromUtf8(control.text));
        return box;
    }
    case ControlKind::ListBox: {
        auto* list = new QListWidget(this);
        list->setAccessibleName(QString::fromUtf8(control.text));
        return list;
    }
    case ControlKind::StatusLine:
        return new StatusLine(QString::fromUtf8(control.text), this);
    }
    return nullptr;
}

void TemplateDialog::addToRadioGroup(const ControlTemplate& control, QAbstractButton* radio)
{
    // Group boxes here are frames drawn behind the buttons, not their parents, so exclusivity comes
    // from explicit groups rather than from sharing a parent: a button group governs its buttons
    // whatever their auto-exclusivity says. That stays on, for a radio button without it presents
    // itself to screen readers as a check box.
    if ((control.style & kGroupStart) || openGroup_ == nullptr) {
        // A new group starts at a kGroupStart button or after a break in the run, keyed by that
        // first button's id, which radioGroup and requireRadioGroup look up.
        openGroup_ = new QButtonGroup(this);
        radioGroups_.insert(control.id, openGroup_);
    }
    // Ids follow table order within the group, 0, 1, 2 and so on, which radioIndex, setRadioIndex
    // and RadioGroupKeys rely on.
    openGroup_->addButton(radio, static_cast<int>(openGroup_->buttons().size()));
}

// Null for an id not in the table and for kStaticId.
QWidget* TemplateDialog::control(int id) const { return controls_.value(id, nullptr); }

// Null as well when the control with that id is not a button.
QAbstractButton* TemplateDialog::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }

QButtonGroup* TemplateDialog::radioGroup(int firstId) const { return radioGroups_.value(firstId, nullptr); }

QButtonGroup* TemplateDialog::requireRadioGroup(int firstId, int buttonCount) const
{
    QButtonGroup* group = radioGroup(firstId);
    // A missing group or one with another number of buttons means the table and the calling code
    // disagree, reported as a logic_error naming the dialog class.
    if (group == nullptr || group->buttons().size() != buttonCount)
        throw std::logic_error(
            missingControl("group of " + std::to_string(buttonCount) + " radio buttons starting", firstId));
    return group;
}

std::string TemplateDialog::missingControl(const std::string& kind, int id) const
{
    // The class name loses its namespace: a class "ns::Name" gives "Name: its table has no ...
    // with identifier " followed by the id.
    return QString::fromLatin1(metaObject()->className()).section(QStringLiteral("::"), -1).toStdString() + ": its table has no " + kind + " with identifier " +
           std::to_string(id);
}

// -1 when no button of the group is checked.
int radioIndex(const QButtonGroup& group) { return group.checkedId(); }

void setRadioIndex(QButtonGroup& group, int index)
{
    // An exclusive group refuses to uncheck its last checked button.
    group.setExclusive(false);
    // An index matching no id, such as -1, unchecks every button.
    for (QAbstractButton* radio : group.buttons())
        radio->setChecked(group.id(radio) == index);
    // Exclusivity comes back once the buttons are set; a group left with nothing checked stays
    // that way until a button is checked.
    group.setExclusive(true);
}

}  // namespace glyphfeed
