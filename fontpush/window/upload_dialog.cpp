#include "upload_dialog.h"

#include <QPushButton>
#include <string>
#include <vector>

#include "app_icon.h"
#include "failure_report.h"
#include "fontpush_messages.h"
#include "link_settings_editing.h"
#include "message_box.h"
#include "settings_messages.h"
#include "upload_plan.h"
#include "upload_report.h"
#include "user_settings.h"

namespace glyphfeed {

namespace {

const DialogTemplate kUploadDialogTemplate{
    "汉字库上载程序", 110, 103, DialogFrame::Captioned,
    {
        {UploadDialog::kSettingsButton, ControlKind::PushButton, "设置...", 34, 17, 40, 14},
        {UploadDialog::kSendButton, ControlKind::PushButton, "发送", 34, 43, 40, 14},
        {UploadDialog::kExitButton, ControlKind::PushButton, "退出", 34, 69, 40, 14},
    }};

constexpr char kMessageCaption[] = "发送字库";
constexpr char kSendText[] = "发送";

// A failure: its fixed text, and beneath it the reason in the words of standard error. `lines` are
// the lines for standard error, for a user who started fontpush from a terminal: those the
// command line writes.
void showFailure(QWidget* owner, const char* text, const std::string& reason, const std::string& lines)
{
    reportFailure(owner, QString::fromUtf8(text), QString::fromStdString(reason), QString::fromUtf8(kMessageCaption),
                  lines);
}

void showFailure(QWidget* owner, const char* text, const std::string& reason)
{
    showFailure(owner, text, reason, errorLine(reason));
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += (text.empty() ? "" : "\n") + line;
    return text;
}

}  // namespace

UploadDialog::UploadDialog(std::string fontPath, std::chrono::milliseconds tickPeriod, LibraryReader readLibrary,
                           QWidget* parent)
    : TemplateDialog(kUploadDialogTemplate, parent),
      settingsButton_(requireControl<QPushButton>(kSettingsButton)),
      sendButton_(requireControl<QPushButton>(kSendButton)), exitButton_(requireControl<QPushButton>(kExitButton)),
      fontPath_(std::move(fontPath)), tickPeriod_(tickPeriod), readLibrary_(std::move(readLibrary))
{
    setWindowIcon(applicationIcon());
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
    TemplateDialog::done(result);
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
    // The settings file is read once: the four values and the port map together.
    const StoredLinkSettings stored = readUserSettings().link;
    if (stored.failure)
        reportOnStandardError(errorLine(defaultsInsteadText(*stored.failure)));
    const auto plan = planUpload({}, fontPath_, stored);
    if (!plan) {
        showFailure(this, kPortFailedText, planFailureReason(plan.failure()));
        return;
    }
    const auto image = readLibrary_(plan->fontPath);
    if (!image) {
        showFailure(this, kLibraryMissingText, libraryProblem(image.failure()),
                    errorLine(libraryFailureReason(image.failure())));
        return;
    }
    // The rest of a short library would reach the card as zeros: only when the user says so.
    if (image->isShort() &&
        !askToGoOn(this, QString::fromStdString(shortLibraryQuestion(plan->fontPath, image->bytesInFile())),
                   QString::fromUtf8(kMessageCaption)))
        return;
    line_ = plan->lines.front();
    card_ = plan->parametersFor(0, plan->cardNumbers.front());
    if (const auto started = sequence_.start(card_, *image); !started) {
        const PlannedLine& line = line_;
        const std::string settingsFile = userSettingsFilePath();
        showFailure(this, kPortFailedText, joinLines(openFailureReasons(line, started.failure(), settingsFile)),
                    openFailureLines(line, started.failure(), settingsFile));
        return;
    }
    // At once, before the first block's answer: a card that does not answer takes seconds to fail.
    sendButton_->setText(QString::fromStdString(sequence_.progressText()));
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
        showMessage(this, QString::fromUtf8(kUploadSucceededText), QString::fromUtf8(kMessageCaption));
    } else {
        // Standard error gets the command line's line for the card.
        const std::string reason = stepFailureReason(result.failure(), card_);
        showFailure(this, kUploadFailedText, reason, failedCardLine(line_, card_.cardNumber, reason));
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

}  // namespace glyphfeed
