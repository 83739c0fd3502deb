#include "upload_dialog.h"

#include <QPushButton>
#include <iostream>

#include "app_icon.h"
#include "link_settings_editing.h"
#include "message_box.h"
#include "port_map.h"
#include "settings_file.h"
#include "settings_messages.h"
#include "stored_link_settings.h"
#include "upload_messages.h"
#include "upload_plan.h"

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

// Why, for a user who started fontpush from a terminal: the lines the command line writes.
void reportFailure(const std::string& lines)
{
    std::cerr << lines << std::flush;
}

}  // namespace

UploadDialog::UploadDialog(std::string fontPath, std::chrono::milliseconds tickPeriod, QWidget* parent)
    : ui::TemplateDialog(kUploadDialogTemplate, parent),
      settingsButton_(requireControl<QPushButton>(kSettingsButton)),
      sendButton_(requireControl<QPushButton>(kSendButton)), exitButton_(requireControl<QPushButton>(kExitButton)),
      fontPath_(std::move(fontPath)), tickPeriod_(tickPeriod)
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
    editLinkSettings(this, presentSerialDevices());
}

void UploadDialog::startUpload()
{
    if (isUploading())
        return;
    // As the command line starts one: the plan of the stored settings (one line, one card), then the
    // library read and checked, and only then the port.
    const LoadedLinkSettings stored = loadLinkSettings();
    if (stored.failure)
        reportFailure(errorLine(defaultsInsteadText(*stored.failure)));
    const auto plan = planUpload({}, fontPath_, stored.settings, &deviceForPort);
    if (!plan) {
        reportFailure(errorLine(planFailureReason(plan.failure())));
        showUploadMessage(this, kPortFailedText);
        return;
    }
    const auto image = FontLibraryImage::read(plan->fontPath);
    if (!image) {
        reportFailure(errorLine(libraryFailureReason(image.failure())));
        showUploadMessage(this, kLibraryMissingText);
        return;
    }
    const PlannedLine& line = plan->lines.front();
    card_ = plan->settingsFor(plan->cardNumbers.front());
    if (const auto started = sequence_.start(card_, line.port, *image); !started) {
        reportFailure(openFailureLines(line, started.failure(), linkSettingsFilePath()));
        showUploadMessage(this, kPortFailedText);
        return;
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
        [this, upload](const Status<StepFailure>& result) {
            QMetaObject::invokeMethod(
                this, [this, upload, result] { finishUpload(upload, result); }, Qt::QueuedConnection);
        });
    settingsButton_->setEnabled(false);
}

void UploadDialog::showProgress(unsigned upload, const QString& text)
{
    if (upload == uploadNumber_ && isUploading())
        sendButton_->setText(text);
}

void UploadDialog::finishUpload(unsigned upload, const Status<StepFailure>& result)
{
    if (upload != uploadNumber_ || !isUploading())
        return;
    // The worker's thread has ended its last step and closed the link; joining it is immediate.
    worker_.reset();
    if (result) {
        showUploadMessage(this, kUploadSucceededText);
    } else {
        reportFailure(errorLine(stepFailureReason(result.failure(), card_)));
        showUploadMessage(this, kUploadFailedText);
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
