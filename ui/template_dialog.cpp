#include "template_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include "dialog_font.h"
#include "radio_group_keys.h"

namespace ui {
namespace {

Qt::WindowFlags windowFlagsFor(DialogFrame frame)
{
    if (frame == DialogFrame::CaptionlessPopup)
        return Qt::Dialog | Qt::FramelessWindowHint;
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
           Qt::WindowCloseButtonHint;
}

QPushButton* makePushButton(const ControlSpec& spec, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(spec.text), parent);
    button->setDefault(spec.kind == ControlKind::DefaultPushButton);
    return button;
}

QWidget* makeEditBox(const ControlSpec& spec, QWidget* parent)
{
    if (spec.style & kMultiLine) {
        auto* edit = new QPlainTextEdit(QString::fromUtf8(spec.text), parent);
        edit->setReadOnly(spec.style & kReadOnly);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        return edit;
    }
    auto* edit = new QLineEdit(QString::fromUtf8(spec.text), parent);
    edit->setReadOnly(spec.style & kReadOnly);
    return edit;
}

QLabel* makeStaticText(const ControlSpec& spec, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(spec.text), parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogSpec& spec, QWidget* parent)
    : QDialog(parent, windowFlagsFor(spec.frame)), units_(dialogFont())
{
    setFont(dialogFont());
    setWindowTitle(QString::fromUtf8(spec.caption));
    setFixedSize(units_.toPixelsX(spec.width), units_.toPixelsY(spec.height));
    for (const ControlSpec& controlSpec : spec.controls) {
        QWidget* widget = createControl(controlSpec);
        if (controlSpec.kind == ControlKind::DropDownList) {
            // The table's height is that of the opened list; the closed box keeps its natural height.
            const QRect rect = units_.toPixels({controlSpec.x, controlSpec.y, controlSpec.width, controlSpec.height});
            widget->setGeometry(rect.x(), rect.y(), rect.width(), widget->sizeHint().height());
        } else {
            widget->setGeometry(units_.toPixels({controlSpec.x, controlSpec.y, controlSpec.width, controlSpec.height}));
        }
        widget->setEnabled(!(controlSpec.style & kDisabled));
        if (controlSpec.id != kStaticId) {
            widget->setObjectName(QString::number(controlSpec.id));
            controls_.insert(controlSpec.id, widget);
        }
    }
    for (QButtonGroup* group : std::as_const(radioGroups_))
        new RadioGroupKeys(group);
}

QWidget* TemplateDialog::createControl(const ControlSpec& spec)
{
    if (spec.kind != ControlKind::RadioButton)
        openGroup_ = nullptr;
    switch (spec.kind) {
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
        return makePushButton(spec, this);
    case ControlKind::RadioButton: {
        auto* radio = new QRadioButton(QString::fromUtf8(spec.text), this);
        addToRadioGroup(spec, radio);
        return radio;
    }
    case ControlKind::GroupBox:
        return new QGroupBox(QString::fromUtf8(spec.text), this);
    case ControlKind::StaticText:
        return makeStaticText(spec, this);
    case ControlKind::EditBox:
        return makeEditBox(spec, this);
    case ControlKind::DropDownList:
        return new QComboBox(this);
    }
    return nullptr;
}

void TemplateDialog::addToRadioGroup(const ControlSpec& spec, QAbstractButton* radio)
{
    // Group boxes here are frames drawn behind the buttons, not their parents, so exclusivity comes
    // from explicit groups rather than from sharing a parent: a button group governs its buttons
    // whatever their auto-exclusivity says. That stays on, for a radio button without it presents
    // itself to screen readers as a check box.
    if ((spec.style & kGroupStart) || openGroup_ == nullptr) {
        openGroup_ = new QButtonGroup(this);
        radioGroups_.insert(spec.id, openGroup_);
    }
    openGroup_->addButton(radio, openGroup_->buttons().size());
}

QWidget* TemplateDialog::control(int id) const { return controls_.value(id, nullptr); }

QAbstractButton* TemplateDialog::button(int id) const { return qobject_cast<QAbstractButton*>(control(id)); }

QButtonGroup* TemplateDialog::radioGroup(int firstId) const { return radioGroups_.value(firstId, nullptr); }

QButtonGroup* TemplateDialog::requireRadioGroup(int firstId, int buttonCount) const
{
    QButtonGroup* group = radioGroup(firstId);
    if (group == nullptr || group->buttons().size() != buttonCount)
        throw std::logic_error(
            missingControl("group of " + std::to_string(buttonCount) + " radio buttons starting", firstId));
    return group;
}

std::string TemplateDialog::missingControl(const std::string& kind, int id) const
{
    return std::string(metaObject()->className()) + ": its table has no " + kind + " with identifier " +
           std::to_string(id);
}

int radioIndex(const QButtonGroup& group) { return group.checkedId(); }

void setRadioIndex(QButtonGroup& group, int index)
{
    // An exclusive group refuses to uncheck its last checked button.
    group.setExclusive(false);
    for (QAbstractButton* radio : group.buttons())
        radio->setChecked(group.id(radio) == index);
    group.setExclusive(true);
}

}  // namespace ui
