#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>

#include "captured_output.h"
#include "cardsim_process.h"
#include "fontpush_cli.h"
#include "message_box_catcher.h"
#include "scratch_directory.h"
#include "table_rows.h"
#include "test_stop.h"
#include "upload_dialog.h"
#include "fontpush_messages.h"
#include "upload_test_support.h"
#include "user_stored_settings.h"

namespace glyphfeed {

namespace {

constexpr std::chrono::milliseconds kTestTick{1};

// Only fontpush's own lines: the platform may write lines of its own beside a message box.
std::string fontpushLines(const std::string& text)
{
    std::string lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("fontpush: ", 0) == 0)
            lines += line + "\n";
    }
    return lines;
}

std::string lastLine(const std::string& text)
{
    std::string last;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        last = line;
    return last;
}

struct SameFailureCase {
    const char* name;
    std::optional<std::vector<std::string>> card;  // the emulated card on COM1; none: COM1's device is missing
    bool held;                                     // another program holds the card's line
    bool libraryIsAFolder;                         // fontpush FOLDER
    const char* message;                           // what the window shows
    int status;                                    // how the command line ends
};

const SameFailureCase kSameFailureCases[] = {
    {"CardAnswersWrong", std::vector<std::string>{"--lowercase"}, false, false, kUploadFailedText, 1},
    {"MissingDevice", std::nullopt, false, false, kPortFailedText, 3},
    {"BusyDevice", std::vector<std::string>{}, true, false, kPortFailedText, 3},
    // The library is read before any port opens: the folder is reported, not the missing device.
    {"FolderAsLibraryAndMissingDevice", std::nullopt, false, true, kLibraryMissingText, 4},
};

// The window and the command line, one after the other, in the same working folder with the same
// settings, meeting the same failure.
class WindowAndCommandLine : public testing::TestWithParam<SameFailureCase> {
protected:
    void SetUp() override
    {
        const SameFailureCase& row = GetParam();
        writeFontFixture(folder.file("hz16.lib"));
        if (row.card) {
            ASSERT_EQ(card.start(*row.card), "");
            device = card.linkPath();
        }
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(device));
        if (row.held) {
            ASSERT_TRUE(holder.open(uploadParametersOn(device)));
        }
        library = row.libraryIsAFolder ? folder.path().string() : std::string(kFontLibraryFileName);
    }

    // What the window writes on standard error when "发送" meets the failure; the message it shows,
    // with the reason beneath it.
    std::string windowReport(QString& message, QString& reason)
    {
        MessageBoxCatcher messages;
        UploadDialog dialog{library, kTestTick};
        dialog.show();
        testing::internal::CaptureStderr();
        QTest::mouseClick(dialog.button(UploadDialog::kSendButton), Qt::LeftButton);
        const bool shown = messages.waitFor(1, 10000);
        const std::string reported = testing::internal::GetCapturedStderr();
        message = shown ? messages.texts().front() : QString();
        reason = shown ? messages.seen().front().informativeText : QString();
        return fontpushLines(reported);
    }

    // What `fontpush --upload` writes about the failure on standard error; a card that itself failed
    // (status 1) ends its standard output with the same line.
    std::string commandLineReport(int& status)
    {
        const char* arguments[] = {"fontpush", "--upload", library.c_str()};
        const FontpushCommand command = parseFontpushCommand(3, arguments);
        CapturedOutput out;
        CapturedOutput err;
        UploadEnvironment environment;
        environment.out = out.file();
        environment.err = err.file();
        environment.period = kTestTick;
        environment.settings = userStoredSettings();
        status = runUpload(command, stop, environment);
        if (status == 1) {
            EXPECT_EQ(errorLine(lastLine(out.text())), err.text());
        }
        return err.text();
    }

    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-same-words"};
    WorkingDirectoryScope inFolder{folder.path()};
    CardSimProcess card;
    FontLink holder;
    TestStop stop;
    std::string device = folder.file("ttyUSB-unplugged");
    std::string library;
};

TEST_P(WindowAndCommandLine, WriteTheSameReasonLines)
{
    const SameFailureCase& row = GetParam();
    QString message;
    QString reason;
    const std::string window = windowReport(message, reason);
    int status = 0;
    const std::string commandLine = commandLineReport(status);

    EXPECT_EQ(message, QString::fromUtf8(row.message));
    EXPECT_EQ(status, row.status);
    EXPECT_NE(window, "");
    EXPECT_EQ(window, commandLine);
    // Beneath the message, the lines of standard error without "fontpush: "; the library's line
    // begins with the message itself.
    std::string beneath = window;
    for (std::size_t at = 0; (at = beneath.find("fontpush: ", at)) != std::string::npos;)
        beneath.erase(at, 10);
    if (row.libraryIsAFolder) {
        EXPECT_EQ(window, errorLine(std::string(kLibraryMissingText) + " " + library + ": 是文件夹"));
        beneath.erase(0, std::string(kLibraryMissingText).size() + 1);
    }
    // A card's line names its port, device and number before the message and the reason.
    if (row.status == 1) {
        const std::string failed = "COM1 " + device + " 卡号 0: " + kUploadFailedText + " ";
        EXPECT_EQ(beneath.rfind(failed, 0), 0u) << beneath;
        beneath.erase(0, failed.size());
    }
    EXPECT_EQ(reason + QLatin1Char('\n'), QString::fromStdString(beneath));
}

INSTANTIATE_TEST_SUITE_P(Failures, WindowAndCommandLine, testing::ValuesIn(kSameFailureCases), RowName());

}  // namespace

}  // namespace glyphfeed
