#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "font_library_image.h"
#include "template_dialog.h"
#include "upload_plan.h"
#include "upload_sequence.h"
#include "upload_worker.h"

class QPushButton;

namespace glyphfeed {

// fontpush's main window: "设置..." edits the link settings, "发送" uploads the font library one
// block per tick with the progress on its own caption, "退出" ends the program. The blocks go out
// on the upload worker's thread; the window only shows what comes back, so it always answers.
class UploadDialog : public TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kSettingsButton = 1000;
    static constexpr int kSendButton = 1001;
    static constexpr int kExitButton = 1002;
    static constexpr std::chrono::milliseconds kTickPeriod{100};

    // `fontPath` is the font library to send; `tickPeriod` spaces the blocks (tests pass a shorter
    // one than the program's 100 ms) and `readLibrary` reads the library (tests pass one that
    // changes the file while it is read).
    explicit UploadDialog(std::string fontPath = kFontLibraryFileName, std::chrono::milliseconds tickPeriod = kTickPeriod,
                          LibraryReader readLibrary = readFontLibrary, QWidget* parent = nullptr);
    ~UploadDialog() override;

    bool isUploading() const { return worker_ != nullptr; }
    // However the dialog ends, a running upload stops at once with the port released and no closing
    // command, even in the middle of a block the card does not answer.
    void done(int result) override;

private:
    void editSettings();
    void startUpload();
    // On the window's thread, for the upload numbered `upload`; stale reports of an upload that was
    // already stopped are dropped.
    void showProgress(unsigned upload, const QString& text);
    void finishUpload(unsigned upload, const Status<StepFailure>& result);
    void stopUpload();

    QPushButton* const settingsButton_;
    QPushButton* const sendButton_;
    QPushButton* const exitButton_;
    const std::string fontPath_;
    const std::chrono::milliseconds tickPeriod_;
    const LibraryReader readLibrary_;
    UploadSequence sequence_;
    // The line and the card being sent, for the words of its failure.
    PlannedLine line_;
    LinkParameters card_;
    // Declared after the sequence it sends, so that it is cancelled and joined first.
    std::unique_ptr<UploadWorker> worker_;
    unsigned uploadNumber_ = 0;
};

}  // namespace glyphfeed
