#include "settings_dialog.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "number_list_keys.h"
#include "status_line.h"

namespace glyphfeed {

namespace {

const DialogTemplate kSettingsDialogTemplate{
    "参数设置", 400, 197, DialogFrame::Captioned,
    {
        {kStaticId, ControlKind::GroupBox, " 控制卡 ", 8, 6, 165, 30},
        {1004, ControlKind::RadioButton, "A型卡", 21, 20, 36, 10, kGroupStart},
        {1005, ControlKind::RadioButton, "B型卡", 66, 20, 36, 10},
        {kStaticId, ControlKind::StaticText, "编号:", 110, 20, 20, 8},
        {1019, ControlKind::DropDownList, "", 132, 17, 36, 148},
        {kStaticId, ControlKind::GroupBox, " 通讯端口 ", 8, 42, 165, 43},
        {1006, ControlKind::RadioButton, "Com1", 16, 55, 32, 10, kGroupStart},
        {1007, ControlKind::RadioButton, "Com2", 56, 55, 32, 10},
        {1008, ControlKind::RadioButton, "Com3", 96, 55, 32, 10},
        {1009, ControlKind::RadioButton, "Com4", 136, 55, 32, 10},
        {1010, ControlKind::RadioButton, "Com5", 16, 70, 32, 10},
        {1011, ControlKind::RadioButton, "Com6", 56, 70, 32, 10},
        {1012, ControlKind::RadioButton, "Com7", 96, 70, 32, 10},
        {1013, ControlKind::RadioButton, "Com8", 136, 70, 32, 10},
        {kStaticId, ControlKind::GroupBox, " 通讯速率 ", 8, 91, 165, 43},
        {1014, ControlKind::RadioButton, " 9600", 16, 103, 36, 10, kGroupStart},
        {1015, ControlKind::RadioButton, "14400", 76, 103, 36, 10},
        {1016, ControlKind::RadioButton, "28800", 130, 103, 36, 10},
        {1017, ControlKind::RadioButton, "38400", 16, 118, 36, 10},
        {1018, ControlKind::RadioButton, "57600", 76, 118, 36, 10},
        {kStaticId, ControlKind::StaticText, "   汉字库的发送时间较长，通讯环境好时可选\n\n高的速率通讯。", 8, 141, 165,
         25},
        {kIdOk, ControlKind::DefaultPushButton, "确定", 41, 177, 40, 14},
        {kIdCancel, ControlKind::PushButton, "取消", 99, 177, 40, 14},
        // The port map, beside the settings: after them in the Tab order.
        {kStaticId, ControlKind::GroupBox, " 串口对应的设备 ", 180, 6, 212, 185},
        {SettingsDialog::kPortMapList, ControlKind::ListBox, "串口对应的设备", 188, 18, 196, 78},
        {SettingsDialog::kDeviceLabel, ControlKind::StaticText, "设备:", 188, 104, 22, 8},
        {SettingsDialog::kDeviceBox, ControlKind::ComboBox, "设备", 212, 102, 172, 100},
        {SettingsDialog::kMapButton, ControlKind::PushButton, "映射", 212, 120, 40, 14},
        {SettingsDialog::kDefaultDeviceButton, ControlKind::PushButton, "恢复默认", 258, 120, 44, 14},
        {SettingsDialog::kPortMapStatus, ControlKind::StatusLine, "串口映射的结果", 188, 140, 196, 44},
    }};

constexpr int kCardTypes = 2;

QString text(const std::string& words)
{
    return QString::fromStdString(words);
}

}  // namespace

SettingsDialog::SettingsDialog(const LinkSettings& shown, PortMapLines portMap,
                               const std::vector<PresentDevice>& present, QWidget* parent)
    : TemplateDialog(kSettingsDialogTemplate, parent), cardGroup_(requireRadioGroup(kCardA, kCardTypes)),
      portGroup_(requireRadioGroup(kCom1, kComPortCount)),
      rateGroup_(requireRadioGroup(kRate9600, static_cast<int>(kLinkRates.size()))),
      rate57600_(requireControl<QRadioButton>(kRate57600)), numberList_(requireControl<QComboBox>(kNumberList)),
      okButton_(requireControl<QPushButton>(kIdOk)), cancelButton_(requireControl<QPushButton>(kIdCancel)),
      portList_(requireControl<QListWidget>(kPortMapList)), deviceBox_(requireControl<QComboBox>(kDeviceBox)),
      mapButton_(requireControl<QPushButton>(kMapButton)),
      defaultDeviceButton_(requireControl<QPushButton>(kDefaultDeviceButton)),
      portStatus_(requireControl<StatusLine>(kPortMapStatus)), model_(shown, std::move(portMap))
{
    connect(cardGroup_, &QButtonGroup::idClicked, this, [this](int index) {
        model_.checkCard(index);
        refillNumbers();
        showChoice();
    });
    connect(rateGroup_, &QButtonGroup::idClicked, this, [this](int index) { model_.checkRate(index); });
    // Only the user's choice counts: refilling the list must not touch the number being worked with.
    connect(numberList_, &QComboBox::activated, this, [this](int index) { model_.pickNumber(index); });
    new NumberListKeys(numberList_, [this](int index) { model_.pickNumber(index); });
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::choose);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    refillNumbers();
    showChoice();
    showPortMap(present);
}

void SettingsDialog::choose()
{
    LinkSettingsChange chosen = model_.chosen();
    if (accepts_ && !accepts_(chosen))
        return;
    chosen_ = std::move(chosen);
    accept();
}

void SettingsDialog::showChoice()
{
    setRadioIndex(*rateGroup_, model_.rateIndex());
    setRadioIndex(*cardGroup_, model_.cardIndex());
    setRadioIndex(*portGroup_, model_.portIndex());
    rate57600_->setEnabled(model_.fastestRateEnabled());
    numberList_->setCurrentIndex(model_.numberEntry());
}

void SettingsDialog::refillNumbers()
{
    numberList_->clear();
    for (int number = 0; number < model_.numberCount(); ++number)
        numberList_->addItem(text(SettingsDialogModel::numberText(number)));
}

void SettingsDialog::showPortMap(const std::vector<PresentDevice>& present)
{
    for (int com = kFirstComPort; com <= kLastComPort; ++com)
        portList_->addItem(text(model_.rowText(com)));
    // The devices found here; the device a link in /dev/serial/by-id names shows as its tip.
    for (const PresentDevice& device : present) {
        deviceBox_->addItem(text(device.path));
        if (!device.target.empty())
            deviceBox_->setItemData(deviceBox_->count() - 1, text(device.target), Qt::ToolTipRole);
    }
    portList_->setCurrentRow(model_.currentRow() - kFirstComPort);
    showCurrentRow();
    connect(portList_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.selectRow(std::max(row, 0) + kFirstComPort);
        showCurrentRow();
    });
    // Checking a port shows its device.
    connect(portGroup_, &QButtonGroup::idClicked, this, [this](int index) {
        model_.checkPort(index);
        portList_->setCurrentRow(model_.currentRow() - kFirstComPort);
    });
    connect(mapButton_, &QPushButton::clicked, this, [this] { mapDevice(deviceBox_->currentText().trimmed().toStdString()); });
    connect(defaultDeviceButton_, &QPushButton::clicked, this, [this] { mapDevice({}); });
    // Screen readers on Linux name an editable box by its label.
    requireControl<QLabel>(kDeviceLabel)->setBuddy(deviceBox_);
    // Enter in the typed device maps it, rather than ending the dialog.
    deviceBox_->installEventFilter(this);
}

void SettingsDialog::showCurrentRow()
{
    deviceBox_->setEditText(text(model_.deviceText()));
    portStatus_->setText(text(model_.status()));
}

void SettingsDialog::mapDevice(const std::string& device)
{
    model_.mapDevice(device);
    const int com = model_.currentRow();
    portList_->item(com - kFirstComPort)->setText(text(model_.rowText(com)));
    showCurrentRow();
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands its keys to its edit field itself, past any filter there.
    if (watched == deviceBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mapDevice(deviceBox_->currentText().trimmed().toStdString());
            return true;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

}  // namespace glyphfeed
