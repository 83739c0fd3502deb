#include "settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "number_list_keys.h"

namespace {

using ui::ControlKind;

const ui::DialogTemplate kSettingsDialogTemplate{
    "参数设置", 180, 197, ui::DialogFrame::Captioned,
    {
        {ui::kStaticId, ControlKind::GroupBox, " 控制卡 ", 8, 6, 165, 30},
        {1004, ControlKind::RadioButton, "A型卡", 21, 20, 36, 10, ui::kGroupStart},
        {1005, ControlKind::RadioButton, "B型卡", 66, 20, 36, 10},
        {ui::kStaticId, ControlKind::StaticText, "编号:", 110, 20, 20, 8},
        {1019, ControlKind::DropDownList, "", 132, 17, 36, 148},
        {ui::kStaticId, ControlKind::GroupBox, " 通讯端口 ", 8, 42, 165, 43},
        {1006, ControlKind::RadioButton, "Com1", 16, 55, 32, 10, ui::kGroupStart},
        {1007, ControlKind::RadioButton, "Com2", 56, 55, 32, 10},
        {1008, ControlKind::RadioButton, "Com3", 96, 55, 32, 10},
        {1009, ControlKind::RadioButton, "Com4", 136, 55, 32, 10},
        {1010, ControlKind::RadioButton, "Com5", 16, 70, 32, 10},
        {1011, ControlKind::RadioButton, "Com6", 56, 70, 32, 10},
        {1012, ControlKind::RadioButton, "Com7", 96, 70, 32, 10},
        {1013, ControlKind::RadioButton, "Com8", 136, 70, 32, 10},
        {ui::kStaticId, ControlKind::GroupBox, " 通讯速率 ", 8, 91, 165, 43},
        {1014, ControlKind::RadioButton, " 9600", 16, 103, 36, 10, ui::kGroupStart},
        {1015, ControlKind::RadioButton, "14400", 76, 103, 36, 10},
        {1016, ControlKind::RadioButton, "28800", 130, 103, 36, 10},
        {1017, ControlKind::RadioButton, "38400", 16, 118, 36, 10},
        {1018, ControlKind::RadioButton, "57600", 76, 118, 36, 10},
        {ui::kStaticId, ControlKind::StaticText, "   汉字库的发送时间较长，通讯环境好时可选\n\n高的速率通讯。", 8, 141, 165,
         25},
        {ui::kIdOk, ControlKind::DefaultPushButton, "确定", 41, 177, 40, 14},
        {ui::kIdCancel, ControlKind::PushButton, "取消", 99, 177, 40, 14},
    }};

constexpr int kCardTypes = 2;

}  // namespace

SettingsDialog::SettingsDialog(const LinkSettings& shown, QWidget* parent)
    : ui::TemplateDialog(kSettingsDialogTemplate, parent), cardGroup_(requireRadioGroup(kCardA, kCardTypes)),
      portGroup_(requireRadioGroup(kCom1, kComPortCount)),
      rateGroup_(requireRadioGroup(kRate9600, static_cast<int>(kLinkRates.size()))),
      rate57600_(requireControl<QRadioButton>(kRate57600)), numberList_(requireControl<QComboBox>(kNumberList)),
      okButton_(requireControl<QPushButton>(ui::kIdOk)), cancelButton_(requireControl<QPushButton>(ui::kIdCancel))
{
    connect(cardGroup_, &QButtonGroup::buttonClicked, this, &SettingsDialog::changeCardType);
    // Only the user's choice counts: refilling the list must not touch the number being worked with.
    connect(numberList_, &QComboBox::activated, this, [this](int index) { choice_.number = index; });
    new ui::NumberListKeys(numberList_, [this](int index) { choice_.number = index; });
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::choose);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    showSettings(shown);
}

void SettingsDialog::showSettings(const LinkSettings& shown)
{
    choice_ = choiceFor(shown);
    refillNumbers();
    pushControls();
}

void SettingsDialog::choose()
{
    pullControls();
    const LinkSettings chosen = settingsFor({choice_.cardIndex, choice_.portIndex, choice_.rateIndex, numberIndex_});
    if (accepts_ && !accepts_(chosen))
        return;
    chosen_ = chosen;
    accept();
}

void SettingsDialog::changeCardType()
{
    pullControls();
    refillNumbers();
    pushControls();
}

void SettingsDialog::pullControls()
{
    choice_.cardIndex = ui::radioIndex(*cardGroup_);
    choice_.portIndex = ui::radioIndex(*portGroup_);
    choice_.rateIndex = ui::radioIndex(*rateGroup_);
    numberIndex_ = numberList_->currentIndex();
}

void SettingsDialog::pushControls()
{
    ui::setRadioIndex(*rateGroup_, choice_.rateIndex);
    ui::setRadioIndex(*cardGroup_, choice_.cardIndex);
    ui::setRadioIndex(*portGroup_, choice_.portIndex);
    numberList_->setCurrentIndex(numberIndex_);
}

void SettingsDialog::refillNumbers()
{
    choice_ = fitToCardType(choice_);
    rate57600_->setEnabled(fastestRate(cardKindOfIndex(choice_.cardIndex)) >= kLinkRates.back());
    numberList_->clear();
    for (int number = 0; number < cardNumberCount(cardKindOfIndex(choice_.cardIndex)); ++number)
        numberList_->addItem(QString::asprintf("%2d", number));
    numberList_->setCurrentIndex(choice_.number);
    numberIndex_ = choice_.number;
}
