/*
 * The main window's behaviour. Send starts an UploadSequence and a precise timer. Each tick sends
 * one block and either shows the progress on the Send button or stops the timer and reports the
 * outcome in a message box. Settings stays disabled while the timer runs, so the link settings
 * cannot change mid-upload. done() stops both the sequence and the timer however the dialog ends.
 * A failed start writes its details to standard error and a fixed text to a message box.
 */
#include "upload_dialog.h"

#include <QPushButton>
#include <QTimerEvent>
#include <iostream>

#include "app_icon.h"
#include "link_settings.h"
#include "message_box.h"
#include "port_failure.h"
#include "port_map.h"
#include "settings_dialog.h"

namespace {

const ui::DialogSpec kUploadDialogTemplate{
    "汉字库上载程序", 110, 103, ui::DialogFrame::Captioned,
    {
        {UploadDialog::kSettingsButton, ui::ControlKind::PushButton, "设置...", 34, 17, 40, 14},
        {UploadDialog::kSendButton, ui::ControlKind::PushButton, "发送", 34, 43, 40, 14},
        {UploadDialog::kExitButton, ui::ControlKind::PushButton, "退出", 34, 69, 40, 14},
    }};

constexpr char kMessageCaption[] = "发送字库";
constexpr char kSendText[] = "发送";

// Every box shares the caption kMessageCaption.
void showUploadMessage(QWidget* owner, const char* text)
{
    ui::showMessage(owner, QString::fromUtf8(text), QString::fromUtf8(kMessageCaption));
}

}  // namespace

UploadDialog::UploadDialog(std::chrono::milliseconds tickPeriod, QWidget* parent, std::string fontPath)
    : ui::TemplateDialog(kUploadDialogTemplate, parent),
      settingsButton_(requireControl<QPushButton>(kSettingsButton)),
      sendButton_(requireControl<QPushButton>(kSendButton)), exitButton_(requireControl<QPushButton>(kExitButton)),
      tickPeriod_(tickPeriod), fontPath_(std::move(fontPath)), sequence_(&deviceForPort, fontPath_)
{
    setWindowIcon(ui::applicationIcon());
    setWindowTitle(QString::fromUtf8("汉字库上载程序 V1.1"));
    connect(settingsButton_, &QPushButton::clicked, this, &UploadDialog::editSettings);
    connect(sendButton_, &QPushButton::clicked, this, &UploadDialog::startUpload);
    // The close is queued, so it runs from the event loop after the click has been handled rather
    // than inside the button's signal.
    connect(exitButton_, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
}

void UploadDialog::done(int result)
{
    // Stopping the sequence closes the link without the closing command. Stopping the timer keeps
    // a later tick from stepping a stopped sequence.
    sequence_.stop();
    stopTimer();
    ui::TemplateDialog::done(result);
}

void UploadDialog::timerEvent(QTimerEvent* event)
{
    // Other timer ids belong to the base class.
    if (event->timerId() != uploadTimer_) {
        ui::TemplateDialog::timerEvent(event);
        return;
    }
    sendNextBlock();
}

void UploadDialog::editSettings()
{
    SettingsDialog settings(this);
    settings.exec();
}

void UploadDialog::startUpload()
{
    // Send stays enabled during an upload, so a second click is ignored here.
    if (isUploading())
        return;
    // The settings are read fresh at each start, so a change just saved in the settings dialog
    // applies.
    const LinkSettings settings = loadLinkSettings();
    switch (sequence_.start(settings)) {
    case UploadSequence::StartResult::AlreadyRunning:
        return;
    case UploadSequence::StartResult::PortRefused:
        // The detailed reason goes to standard error; the message box only gives a fixed text.
        std::cerr << describeOpenFailure(sequence_.openFailure(), settings) << std::flush;
        showUploadMessage(this, "初始化串口失败!");
        return;
    case UploadSequence::StartResult::FontMissing:
        std::cerr << "fontpush: " << fontPath_ << ": " << sequence_.fontFailure() << std::endl;
        showUploadMessage(this, "找不到汉字库文件!");
        return;
    case UploadSequence::StartResult::Started:
        break;
    }
    // Qt schedules each tick from the previous one's due time, so a tick whose exchange took longer
    // than the period is followed at once by the next, with no idle time added.
    uploadTimer_ = startTimer(tickPeriod_, Qt::PreciseTimer);
    // Only Settings is disabled; Send stays enabled and shows the progress as its text.
    settingsButton_->setEnabled(false);
}

void UploadDialog::sendNextBlock()
{
    switch (sequence_.sendNextBlock()) {
    case UploadSequence::StepResult::Progress:
        // After block 5 of 20, the button reads "  5,25%".
        sendButton_->setText(QString::fromStdString(sequence_.progressText()));
        return;
    case UploadSequence::StepResult::Succeeded:
        stopTimer();
        finishUpload("汉字库发送成功!");
        return;
    case UploadSequence::StepResult::Failed:
        stopTimer();
        finishUpload("汉字库发送失败!");
        return;
    }
}

void UploadDialog::stopTimer()
{
    // Zero means no timer is running, so done() may call this after an upload has already
    // finished.
    if (uploadTimer_ == 0)
        return;
    killTimer(uploadTimer_);
    uploadTimer_ = 0;
}

void UploadDialog::finishUpload(const char* message)
{
    showUploadMessage(this, message);
    // Restores the caption that the progress text replaced.
    sendButton_->setText(QString::fromUtf8(kSendText));
    settingsButton_->setEnabled(true);
}
