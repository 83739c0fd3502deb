/*
 * The modal editor for the stored link settings. The constructor finds the controls from the
 * template, and load() copies the stored values into working indices before refillNumbers() and
 * pushControls() show them. Clicking a card type pulls the controls into the indices, refills the
 * number list for that card, and pushes them back. OK saves the indices as stored numbers. The
 * indices and currentNumber_ are the state these methods share. currentNumber_ changes only on
 * load, on a user pick in the list, or when a B card cannot hold it.
 */
#include "settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

#include "link_settings.h"
#include "settings_store.h"

namespace {

using ui::ControlKind;

// Each entry gives an id, a kind, a text, a position and a size. kGroupStart marks the first radio
// button of the card, port and rate groups.
const ui::DialogSpec kSettingsDialogTemplate{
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
constexpr int kPorts = 8;
// An A card offers numbers 0 to 63, a B card 0 to 31.
constexpr int kCardANumbers = 64;
constexpr int kCardBNumbers = 32;
// Positions in the rate group. 57600 is the last one and is not offered for an A card.
constexpr int kRate38400Index = 3;
constexpr int kRate57600Index = 4;

QString setting(const char* name) { return QString::fromLatin1(name); }

}  // namespace

SettingsDialog::SettingsDialog(QWidget* parent)
    : ui::TemplateDialog(kSettingsDialogTemplate, parent), cardGroup_(requireRadioGroup(kCardA, kCardTypes)),
      portGroup_(requireRadioGroup(kCom1, kPorts)),
      rateGroup_(requireRadioGroup(kRate9600, static_cast<int>(kBaudRates.size()))),
      rate57600_(requireControl<QRadioButton>(kRate57600)), numberList_(requireControl<QComboBox>(kNumberList)),
      okButton_(requireControl<QPushButton>(ui::kIdOk)), cancelButton_(requireControl<QPushButton>(ui::kIdCancel))
{
    connect(cardGroup_, &QButtonGroup::buttonClicked, this, &SettingsDialog::changeCardType);
    // Only the user's choice counts: refilling the list must not touch the number being worked with.
    connect(numberList_, &QComboBox::activated, this, [this](int index) { currentNumber_ = index; });
    connect(okButton_, &QPushButton::clicked, this, [this] {
        save();
        accept();
    });
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, once every control pointer is set, since refillNumbers and pushControls use them
    // all.
    load();
}

void SettingsDialog::load()
{
    const LinkSettings stored = loadLinkSettings();
    // A stored card type of 64 is the A card (index 0), and any other value shows as the B card,
    // which save() writes back as 80.
    cardIndex_ = stored.cardType != 64 ? 1 : 0;
    // Ports 1 to 8 map to radio indices 0 to 7.
    portIndex_ = stored.commPort - 1;
    currentNumber_ = stored.cardNumber;
    rateIndex_ = rateIndexOf(stored.baudRate);
    // Must come before pushControls. It may move rateIndex_ off 57600 for an A card, and it sets
    // numberIndex_, which pushControls then shows.
    refillNumbers();
    pushControls();
}

void SettingsDialog::save()
{
    SettingsStore store;
    store.open(setting(kLinkSettingsFile));
    // The controls are read only now, so what is stored is what the user last left on screen.
    pullControls();
    // Index 0 stores 64, index 1 stores 80.
    store.write(setting(kCardTypeName), cardIndex_ != 0 ? 80 : 64);
    // Radio index 0 is stored as port 1.
    store.write(setting(kCommPortName), static_cast<unsigned>(portIndex_ + 1));
    // With no entry selected (a stored number beyond a CardA card's 63), the card number the link accepts by default.
    store.write(setting(kCardNumberName),
                numberIndex_ >= 0 ? static_cast<unsigned>(numberIndex_) : LinkSettings{}.cardNumber);
    // With no rate checked (a stored rate that is none of the five), the default rate.
    store.write(setting(kBaudRateName), static_cast<unsigned>(rateAt(rateIndex_)));
    // Writes the changed values to disk before the dialog is accepted.
    store.close();
}

void SettingsDialog::changeCardType()
{
    // Pulls first so that a port or rate the user changed survives pushControls reapplying the
    // indices.
    pullControls();
    refillNumbers();
    pushControls();
}

void SettingsDialog::pullControls()
{
    cardIndex_ = ui::radioIndex(*cardGroup_);
    portIndex_ = ui::radioIndex(*portGroup_);
    rateIndex_ = ui::radioIndex(*rateGroup_);
    numberIndex_ = numberList_->currentIndex();
}

void SettingsDialog::pushControls()
{
    ui::setRadioIndex(*rateGroup_, rateIndex_);
    ui::setRadioIndex(*cardGroup_, cardIndex_);
    ui::setRadioIndex(*portGroup_, portIndex_);
    numberList_->setCurrentIndex(numberIndex_);
}

void SettingsDialog::refillNumbers()
{
    // Switching from a B card at 57600 to an A card disables 57600 and moves the rate to 38400.
    // Switching from an A card at number 40 to a B card resets the number to 0.
    const bool cardA = cardIndex_ == 0;
    rate57600_->setEnabled(!cardA);
    if (cardA && rateIndex_ == kRate57600Index)
        rateIndex_ = kRate38400Index;
    numberList_->clear();
    for (int number = 0; number < (cardA ? kCardANumbers : kCardBNumbers); ++number)
        numberList_->addItem(QString::asprintf("%2d", number));
    // For an A card, a number of 64 or more is kept as it is. The list then selects nothing, and
    // save() turns that into the default card number.
    if (!cardA && currentNumber_ >= kCardBNumbers)
        currentNumber_ = 0;
    numberList_->setCurrentIndex(currentNumber_);
    // Keeps numberIndex_ equal to the chosen number so pushControls reselects it.
    numberIndex_ = currentNumber_;
}
