#pragma once

#include <chrono>

#include "template_dialog.h"
#include "upload_sequence.h"

class QPushButton;

// fontpush's main window: "设置..." edits the link settings, "发送" uploads "hz16.lib" one block
// per tick of the upload timer with the progress on its own caption, "退出" ends the program.
class UploadDialog : public ui::TemplateDialog {
    Q_OBJECT

public:
    static constexpr int kSettingsButton = 1000;
    static constexpr int kSendButton = 1001;
    static constexpr int kExitButton = 1002;
    static constexpr std::chrono::milliseconds kTickPeriod{100};

    // `tickPeriod` spaces the blocks; tests pass a shorter one than the program's 100 ms. `fontPath`
    // is the font library an upload sends.
    explicit UploadDialog(std::chrono::milliseconds tickPeriod = kTickPeriod, QWidget* parent = nullptr,
                          std::string fontPath = kFontLibraryPath);

    bool isUploading() const { return uploadTimer_ != 0; }
    // However the dialog ends, a running upload stops with the port released and no closing command.
    void done(int result) override;

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void editSettings();
    void startUpload();
    void sendNextBlock();
    void stopTimer();
    void finishUpload(const char* message);

    QPushButton* const settingsButton_;
    QPushButton* const sendButton_;
    QPushButton* const exitButton_;
    const std::chrono::milliseconds tickPeriod_;
    const std::string fontPath_;
    UploadSequence sequence_;
    int uploadTimer_ = 0;
};
