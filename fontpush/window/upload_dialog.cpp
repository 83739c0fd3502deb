#include "upload_dialog.h"

#include <QPushButton>
#include <iostream>

#include "app_icon.h"
#include "link_settings_editing.h"
#include "stored_link_settings.h"
#include "message_box.h"
#include "port_failure.h"
#include "settings_file.h"
#include "port_map.h"

namespace {

const ui::DialogTemplate kUploadDialogTemplate{
    "汉字库上载程序", 110, 103, ui::DialogFrame::Captioned,
    {
        {UploadDialog::kSettingsButton, ui::ControlKind::PushButton, "设置...", 34, 17, 40, 14},
        {UploadDialog::kSendButton, ui::ControlKind::PushButton, "发送", 34, 43, 40, 14},
        {UploadDialog::kExitButton, ui::ControlKind::PushButton, "退出", 34, 69, 40, 14},
    }};

constexpr char kMessageCaption[] = "发送字库";
constexpr char kSendText[] = "发送";

void showUploadMessage(QWidget* owner, const char* text)
{
    ui::showMessage(owner, QString::fromUtf8(text), QString::fromUtf8(kMessageCaption));
}

}  // namespace

UploadDialog::UploadDialog(std::string fontPath, std::chrono::milliseconds tickPeriod, QWidget* parent)
    : ui::TemplateDialog(kUploadDialogTemplate, parent),
      settingsButton_(requireControl<QPushButton>(kSettingsButton)),
      sendButton_(requireControl<QPushButton>(kSendButton)), exitButton_(requireControl<QPushButton>(kExitButton)),
      fontPath_(std::move(fontPath)), tickPeriod_(tickPeriod), sequence_(&deviceForPort, fontPath_)
{
    setWindowIcon(ui::applicationIcon());
    setWindowTitle(QString::fromUtf8("汉字库上载程序 V1.1"));
    connect(settingsButton_, &QPushButton::clicked, this, &UploadDialog::editSettings);
    connect(sendButton_, &QPushButton::clicked, this, &UploadDialog::startUpload);
    connect(exitButton_, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
}

UploadDialog::~UploadDialog() { stopUpload(); }

void UploadDialog::done(int result)
{
    stopUpload();
    ui::TemplateDialog::done(result);
}

void UploadDialog::editSettings()
{
    editLinkSettings(this);
}

void UploadDialog::startUpload()
{
    if (isUploading())
        return;
    const LinkSettings settings = loadLinkSettings();
    switch (sequence_.start(settings)) {
    case UploadSequence::StartResult::AlreadyRunning:
        return;
    case UploadSequence::StartResult::PortRefused:
        std::cerr << describeOpenFailure(sequence_.openFailure(), settings, linkSettingsFilePath()) << std::flush;
        showUploadMessage(this, "初始化串口失败!");
        return;
    case UploadSequence::StartResult::FontMissing:
        std::cerr << "fontpush: " << fontPath_ << ": " << sequence_.fontFailure() << std::endl;
        showUploadMessage(this, "找不到汉字库文件!");
        return;
    case UploadSequence::StartResult::Started:
        break;
    }
    const unsigned upload = ++uploadNumber_;
    // The worker calls these on its own thread, where the sequence is its alone; what they read there
    // travels to the window's thread by value.
    worker_ = std::make_unique<UploadWorker>(
        sequence_, tickPeriod_,
        [this, upload](int) {
            const QString text = QString::fromStdString(sequence_.progressText());
            QMetaObject::invokeMethod(this, [this, upload, text] { showProgress(upload, text); }, Qt::QueuedConnection);
        },
        [this, upload](UploadSequence::StepResult result) {
            const std::string failure = sequence_.stepFailure();
            QMetaObject::invokeMethod(
                this, [this, upload, result, failure] { finishUpload(upload, result, failure); }, Qt::QueuedConnection);
        });
    settingsButton_->setEnabled(false);
}

void UploadDialog::showProgress(unsigned upload, const QString& text)
{
    if (upload == uploadNumber_ && isUploading())
        sendButton_->setText(text);
}

void UploadDialog::finishUpload(unsigned upload, UploadSequence::StepResult result, const std::string& failure)
{
    if (upload != uploadNumber_ || !isUploading())
        return;
    // The worker's thread has ended its last step and closed the link; joining it is immediate.
    worker_.reset();
    if (result == UploadSequence::StepResult::Succeeded) {
        showUploadMessage(this, "汉字库发送成功!");
    } else {
        std::cerr << "fontpush: " << failure << std::endl;
        showUploadMessage(this, "汉字库发送失败!");
    }
    sendButton_->setText(QString::fromUtf8(kSendText));
    settingsButton_->setEnabled(true);
}

void UploadDialog::stopUpload()
{
    if (!isUploading())
        return;
    // Destroying the worker cancels it, which ends an unanswered exchange at once; the sequence then
    // closes the port without the closing command.
    worker_.reset();
    sequence_.stop();
    ++uploadNumber_;
}
