/*
 * Builds the link settings dialog from its template and wires every control to a
 * SettingsDialogModel, which holds all choices and the port map. Card, rate and port clicks and
 * number picks go to the model first. The dialog then redraws from the model's getters rather than
 * keeping state of its own. The port map half lists one row per COM number, offers the devices
 * found, and maps the current row to a typed or chosen device. "确定" takes the model's change and
 * keeps it only if the optional acceptance agrees.
 */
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
    // The list is refilled before showChoice sets its index, because clear() drops the current
    // entry; in the other order the new number count would not apply and the selection would be
    // lost.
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
    // Filling the list first lets showChoice's setCurrentIndex find the model's numberEntry; an
    // entry of -1 leaves nothing selected.
    refillNumbers();
    showChoice();
    showPortMap(present);
    followRememberedZoom();
}

// The change is built before the acceptance is asked; if it refuses, chosen_ keeps its earlier
// value and the dialog stays open for another press.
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
    // One entry per number from 0 to numberCount() - 1, so an entry's index equals its card
    // number, which pickNumber relies on.
    for (int number = 0; number < model_.numberCount(); ++number)
        numberList_->addItem(text(SettingsDialogModel::numberText(number)));
}

void SettingsDialog::showPortMap(const std::vector<PresentDevice>& present)
{
    // Rows are added in COM order, so row r is COM r + kFirstComPort; every conversion between
    // rows and COM numbers below relies on this.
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
        // currentRowChanged reports -1 when the list has no current item; max turns that into the
        // first row so the model always holds a valid COM.
        model_.selectRow(std::max(row, 0) + kFirstComPort);
        showCurrentRow();
    });
    // Checking a port shows its device.
    connect(portGroup_, &QButtonGroup::idClicked, this, [this](int index) {
        model_.checkPort(index);
        // Changing the current row fires currentRowChanged, which refreshes the device box and
        // status; if the row was already current, checkPort has selected it in the model anyway.
        portList_->setCurrentRow(model_.currentRow() - kFirstComPort);
    });
    // The typed text is trimmed before mapping; the default button passes an empty device instead.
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
    // Only the current row is rewritten, through the same COM-to-row offset; after a refused
    // mapping the status line shows the reason.
    portList_->item(com - kFirstComPort)->setText(text(model_.rowText(com)));
    showCurrentRow();
}

bool SettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The box hands its keys to its edit field itself, past any filter there.
    if (watched == deviceBox_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Enter is consumed here, so it maps the typed device and never reaches the dialog's
        // default button; other keys go on to the base filter.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            mapDevice(deviceBox_->currentText().trimmed().toStdString());
            return true;
        }
    }
    return TemplateDialog::eventFilter(watched, event);
}

}  // namespace glyphfeed
