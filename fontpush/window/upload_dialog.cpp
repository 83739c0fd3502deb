#include "upload_dialog.h"

#include <QPushButton>

#include "app_icon.h"
#include "failure_report.h"
#include "link_settings_editing.h"
#include "message_box.h"
#include "serial_devices.h"
#include "upload_start.h"

namespace glyphfeed {

namespace {

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

UploadDialog::UploadDialog(std::string fontPath, std::chrono::milliseconds tickPeriod, LibraryReader readLibrary,
                           int readTimeoutMs, QWidget* parent)
    : TemplateDialog(kUploadDialogTemplate, parent),
      settingsButton_(requireControl<QPushButton>(kSettingsButton)),
      sendButton_(requireControl<QPushButton>(kSendButton)), exitButton_(requireControl<QPushButton>(kExitButton)),
      messageBox_(this, QString::fromUtf8(kUploadCaption)), fontPath_(std::move(fontPath)), tickPeriod_(tickPeriod),
      readLibrary_(std::move(readLibrary)), sequence_(readTimeoutMs)
{
    setWindowIcon(applicationIcon());
    setWindowTitle(QString::fromUtf8("汉字库上载程序 V1.1"));
    connect(settingsButton_, &QPushButton::clicked, this, &UploadDialog::editSettings);
    connect(sendButton_, &QPushButton::clicked, this, [this] { follow(model_.press()); });
    connect(exitButton_, &QPushButton::clicked, this,
            [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); });
    followRememberedZoom();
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

void UploadDialog::follow(UploadDialogModel::Next next)
{
    using What = UploadDialogModel::Next::What;
    const UploadDialogMessage& message = next.message;
    if (!message.standardError.empty())
        reportOnStandardError(message.standardError);
    switch (next.what) {
    case What::Nothing:
        break;
    case What::Prepare:
        runWorker([this] {
            // Only what the worker read travels to the window's thread.
            auto check = std::make_shared<UploadCheck>(checkUpload(fontPath_, readLibrary_));
            post([this, check] { follow(model_.checked(std::move(*check))); });
            return false;
        });
        break;
    case What::Open:
        runWorker([this] {
            const Status<StartRefusal> opened = openCheckedUpload(sequence_, model_.checkedUpload());
            if (!opened)
                post([this, refusal = opened.failure()] { follow(model_.refused(refusal)); });
            return opened.ok();
        });
        break;
    case What::Ask:
        showState();
        follow(model_.answered(askToGoOn(this, text(message.text), QString::fromUtf8(kUploadCaption))));
        return;
    case What::Tell:
        messageBox_.show(text(message.text), text(message.reason));
        break;
    }
    showState();
}

void UploadDialog::showState()
{
    sendButton_->setText(text(model_.sendText()));
    settingsButton_->setEnabled(model_.settingsEnabled());
}

void UploadDialog::runWorker(UploadWorker::Start start)
{
    // The previous step's worker has returned from its start; joining it is immediate.
    worker_.reset();
    // The worker calls these on its own thread, where the sequence is its alone; what they read
    // there travels to the window's thread by value.
    worker_ = std::make_unique<UploadWorker>(
        sequence_, tickPeriod_, std::move(start),
        [this](int sent) {
            post([this, sent, total = sequence_.blockTotal()] {
                model_.progress(sent, total);
                showState();
            });
        },
        [this](const Status<StepFailure>& result) {
            post([this, result] {
                // The worker's thread has ended its last step and closed the link.
                worker_.reset();
                follow(model_.finished(result));
            });
        });
}

template <typename Handler>
void UploadDialog::post(Handler handle)
{
    QMetaObject::invokeMethod(
        this,
        [this, upload = uploadNumber_, handle = std::move(handle)]() mutable {
            if (upload == uploadNumber_)
                handle();
        },
        Qt::QueuedConnection);
}

void UploadDialog::stopUpload()
{
    if (!model_.isUploading())
        return;
    // Destroying the worker cancels it, which ends an unanswered exchange at once; the sequence then
    // closes the port without the closing command.
    worker_.reset();
    sequence_.stop();
    ++uploadNumber_;
    model_.stop();
    showState();
}

}  // namespace glyphfeed
