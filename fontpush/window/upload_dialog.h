#pragma once

#include <chrono>
#include <memory>
#include <string>

#include "font_library_image.h"
#include "message_box.h"
#include "template_dialog.h"
#include "upload_dialog_model.h"
#include "upload_dialog_table.h"
#include "upload_sequence.h"
#include "upload_worker.h"

class QPushButton;

namespace glyphfeed {

// fontpush's main window: "设置..." edits the link settings, "发送" uploads the font library one
// block per tick with the progress on its own caption, "退出" ends the program. What a press or a
// result means is the model's; the settings, the library, the port and the blocks are handled on the
// upload worker's thread, and the window only shows what comes back, so it always answers.
// It opens at the zoom factor remembered last, which Ctrl+= / Ctrl+- / Ctrl+0 change.
class UploadDialog : public TemplateDialog, public UploadDialogControls {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kTickPeriod{100};

    // `fontPath` is the font library to send; `tickPeriod` spaces the blocks (tests pass a shorter
    // one than the program's 100 ms), `readLibrary` reads the library (tests pass one that
    // changes the file while it is read) and `readTimeoutMs` is how long a card has to answer
    // (tests let a silent card fail sooner).
    explicit UploadDialog(std::string fontPath = kFontLibraryFileName, std::chrono::milliseconds tickPeriod = kTickPeriod,
                          LibraryReader readLibrary = readFontLibrary, int readTimeoutMs = kUploadReadTimeoutMs,
                          QWidget* parent = nullptr);
    ~UploadDialog() override;

    bool isUploading() const { return model_.isUploading(); }
    // However the dialog ends, a running upload stops at once with the port released and no closing
    // command, even in the middle of a block the card does not answer.
    void done(int result) override;

private:
    void editSettings();
    // Does what the model asks for next, then shows its state.
    void follow(UploadDialogModel::Next next);
    void showState();
    // Runs `start` on a new worker, then the blocks when it returns true.
    void runWorker(UploadWorker::Start start);
    // Runs `handle` on the window's thread later, unless the upload was stopped in between.
    template <typename Handler>
    void post(Handler handle);
    void stopUpload();

    QPushButton* const settingsButton_;
    QPushButton* const sendButton_;
    QPushButton* const exitButton_;
    // Every message of an upload's result or refusal, built before the window shows.
    ReadyMessageBox messageBox_;
    const std::string fontPath_;
    const std::chrono::milliseconds tickPeriod_;
    const LibraryReader readLibrary_;
    UploadDialogModel model_;
    UploadSequence sequence_;
    // Declared after the sequence it sends, so that it is cancelled and joined first.
    std::unique_ptr<UploadWorker> worker_;
    unsigned uploadNumber_ = 0;
};

}  // namespace glyphfeed
