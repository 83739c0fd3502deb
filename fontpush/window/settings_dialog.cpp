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
#include "upload_messages.h"
#include "upload_plan.h"
#include "serial_devices.h"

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

QString comName(int com)
{
    return QStringLiteral("COM%1").arg(com);
}

// What the port map's list shows of COM`com`.
QString portRowText(int com, const std::string& device)
{
    return comName(com) + QStringLiteral("  ") + QString::fromStdString(device);
}

}  // namespace

SettingsDialog::SettingsDialog(const LinkSettings& shown, PortMapChoice::Lines portMap,
                               const std::vector<PresentDevice>& present, QWidget* parent)
    : TemplateDialog(kSettingsDialogTemplate, parent), cardGroup_(requireRadioGroup(kCardA, kCardTypes)),
      portGroup_(requireRadioGroup(kCom1, kComPortCount)),
      rateGroup_(requireRadioGroup(kRate9600, static_cast<int>(kLinkRates.size()))),
      rate57600_(requireControl<QRadioButton>(kRate57600)), numberList_(requireControl<QComboBox>(kNumberList)),
      okButton_(requireControl<QPushButton>(kIdOk)), cancelButton_(requireControl<QPushButton>(kIdCancel)),
      portList_(requireControl<QListWidget>(kPortMapList)), deviceBox_(requireControl<QComboBox>(kDeviceBox)),
      mapButton_(requireControl<QPushButton>(kMapButton)),
      defaultDeviceButton_(requireControl<QPushButton>(kDefaultDeviceButton)),
      portStatus_(requireControl<StatusLine>(kPortMapStatus)), storedPort_(shown.commPort),
      portMap_(std::move(portMap))
{
    connect(cardGroup_, &QButtonGroup::buttonClicked, this, &SettingsDialog::changeCardType);
    // Only the user's choice counts: refilling the list must not touch the number being worked with.
    connect(numberList_, &QComboBox::activated, this, [this](int index) { choice_.number = index; });
    new NumberListKeys(numberList_, [this](int index) { choice_.number = index; });
    connect(okButton_, &QPushButton::clicked, this, &SettingsDialog::choose);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    showSettings(shown);
    showPortMap(present);
    followRememberedZoom();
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
    LinkSettingsChange chosen =
        changeFor({choice_.cardIndex, choice_.portIndex, choice_.rateIndex, numberIndex_}, storedPort_);
    chosen.portMap = portMap_.changes();
    if (accepts_ && !accepts_(chosen))
        return;
    chosen_ = std::move(chosen);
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
    choice_.cardIndex = radioIndex(*cardGroup_);
    choice_.portIndex = radioIndex(*portGroup_);
    choice_.rateIndex = radioIndex(*rateGroup_);
    numberIndex_ = numberList_->currentIndex();
}

void SettingsDialog::pushControls()
{
    setRadioIndex(*rateGroup_, choice_.rateIndex);
    setRadioIndex(*cardGroup_, choice_.cardIndex);
    setRadioIndex(*portGroup_, choice_.portIndex);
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

void SettingsDialog::showPortMap(const std::vector<PresentDevice>& present)
{
    for (int com = kFirstComPort; com <= kLastComPort; ++com)
        portList_->addItem(portRowText(com, portMap_.deviceOf(com)));
    // The devices found here; the device a link in /dev/serial/by-id names shows as its tip.
    for (const PresentDevice& device : present) {
        deviceBox_->addItem(QString::fromStdString(device.path));
        if (!device.target.empty())
            deviceBox_->setItemData(deviceBox_->count() - 1, QString::fromStdString(device.target), Qt::ToolTipRole);
    }
    connect(portList_, &QListWidget::currentRowChanged, this, &SettingsDialog::showCurrentDevice);
    // Checking a port shows its device.
    connect(portGroup_, &QButtonGroup::idClicked, portList_, [this](int index) { portList_->setCurrentRow(index); });
    connect(mapButton_, &QPushButton::clicked, this,
            [this] { mapCurrentPort(deviceBox_->currentText().trimmed().toStdString()); });
    connect(defaultDeviceButton_, &QPushButton::clicked, this, [this] { mapCurrentPort({}); });
    // Screen readers on Linux name an editable box by its label.
    requireControl<QLabel>(kDeviceLabel)->setBuddy(deviceBox_);
    // Enter in the typed device maps it, rather than ending the dialog.
    deviceBox_->installEventFilter(this);
    portList_->setCurrentRow(choice_.portIndex >= 0 ? choice_.portIndex : 0);
}

int SettingsDialog::currentCom() const
{
    return std::max(portList_->currentRow(), 0) + kFirstComPort;
}

void SettingsDialog::showPortRow(int com)
{
    portList_->item(com - kFirstComPort)->setText(portRowText(com, portMap_.deviceOf(com)));
}

void SettingsDialog::showCurrentDevice()
{
    const int com = currentCom();
    deviceBox_->setEditText(QString::fromStdString(portMap_.deviceOf(com)));
    // A stored line that is no device path shows why an upload on it is refused.
    const std::string& line = portMap_.lineOf(com);
    portStatus_->setText(line.empty() || isDevicePath(line) ? QString()
                                                            : QString::fromStdString(portAssignmentRefusal({com, line})));
}

void SettingsDialog::mapCurrentPort(const std::string& device)
{
    const int com = currentCom();
    if (const Status<LinkPort> mapped = portMap_.map(com, device); !mapped) {
        portStatus_->setText(QString::fromStdString(portAssignmentRefusal(mapped.failure())));
        return;
    }
    showPortRow(com);
    deviceBox_->setEditText(QString::fromStdString(portMap_.deviceOf(com)));
    const QString mappedTo = QString::fromStdString(portMap_.deviceOf(com)) +
                             (portMap_.lineOf(com).empty() ? QString::fromUtf8(" (默认)") : QString());
    portStatus_->setText(comName(com) + QString::fromUtf8(" 现在对应 ") + mappedTo + QString::fromUtf8(", 按\"确定\"保存"));
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands its keys to its edit field itself, past any filter there.
    if (watched == deviceBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mapCurrentPort(deviceBox_->currentText().trimmed().toStdString());
            return true;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

}  // namespace glyphfeed
