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
