/*
 * Runs the real UploadDialog against an emulated card process that isolated settings map to COM1,
 * and checks what the user sees: the send button's text block by block, the message boxes caught
 * by MessageBoxCatcher, the lines on standard error, and what the card stored or was sent. The
 * fixture declares settings, the scratch working folder, the card and the catcher before the
 * dialog, so they exist when the dialog is built and are destroyed after it. Parameterised suites
 * cover closing mid-upload, answers to the short-library question, and ports that cannot be
 * opened. A free-standing test gives the dialog a library path of its own.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "cardsim_process.h"
#include "font_payloads.h"
#include "message_box_catcher.h"
#include "modal_driver.h"
#include "scratch_directory.h"
#include "settings_dialog.h"
#include "table_rows.h"
#include "upload_dialog.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

// The upload's tick here: blocks follow each other as fast as the card answers.
constexpr std::chrono::milliseconds kTestTick{1};

const QString kSend = QStringLiteral("发送");
const QString kFailed = QStringLiteral("汉字库发送失败!");

// The reason a failure box should show: the window's own lines on standard error, without
// "fontpush: ", one under the other. The platform may write lines of its own beside a message box.
QString reasonOnStandardError(const std::string& reported)
{
    // Only lines starting with "fontpush: " are kept, stripped of those 10 characters and joined
    // without a trailing newline, so lines the platform writes are left out.
    QStringList lines;
    std::istringstream in(reported);
    for (std::string line; std::getline(in, line);) {
        // rfind with position 0 only matches at the start, so this is a starts-with test.
        if (line.rfind("fontpush: ", 0) == 0)
            lines << QString::fromStdString(line.substr(10));
    }
    return lines.join(QLatin1Char('\n'));
}

// Every text the send button shows, in order: each report of the upload reaches the dialog as an
// event of its own, and the next event finds the text that report set.
class ProgressRecorder : public QObject {
public:
    // As an event filter on the dialog, it samples the button text on every event the dialog
    // receives.
    explicit ProgressRecorder(UploadDialog& dialog) : dialog_(dialog) { dialog.installEventFilter(this); }

    bool eventFilter(QObject*, QEvent*) override
    {
        const QString text = dialog_.button(UploadDialog::kSendButton)->text();
        // Only a change is recorded, so many events between two reports add one entry; two
        // consecutive reports with the same text would also collapse into one.
        if (texts.isEmpty() || texts.last() != text)
            texts << text;
        // Returning false lets each event reach the dialog as usual.
        return false;
    }

    QStringList texts;

private:
    UploadDialog& dialog_;
};

// fontpush's dialog in a working folder of its own, with the user's COM1 mapped to the emulated card.
class UploadDialogTest : public testing::Test {
protected:
    // `readTimeoutMs`: how long the card has to answer.
    explicit UploadDialogTest(int readTimeoutMs = kUploadReadTimeoutMs)
        : dialog{kFontLibraryFileName, kTestTick, readFontLibrary, readTimeoutMs}
    {
    }

    // The dialog is shown before each test so clicks and key presses reach it.
    void SetUp() override { dialog.show(); }

    void startCard(const std::vector<std::string>& options = {})
    {
        // start returns an empty string on success; only then is COM1 pointed at the card's link.
        ASSERT_EQ(card.start(options), "");
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
    }

    // The written bytes are kept in font to compare with the card's image later.
    void writeFont() { font = writeFontFixture(folder.file("hz16.lib")); }

    void click(int id) { QTest::mouseClick(dialog.button(id), Qt::LeftButton); }

    long long blocks() const { return card.status().number("blocks"); }

    // The number of blocks a text of the send button shows; 0 for "发送".
    static int shownBlocks(const QString& text) { return text.section(QLatin1Char(','), 0, 0).trimmed().toInt(); }

    // Lets the upload run until the send button shows `count` blocks or more.
    bool waitUntilShown(int count)
    {
        // qWaitFor keeps processing events while polling, so the upload's reports keep reaching
        // the dialog; it gives up after 10 seconds.
        return QTest::qWaitFor(
            [&] { return shownBlocks(dialog.button(UploadDialog::kSendButton)->text()) >= count; }, 10000);
    }

    // Lets the upload run until the card has stored `count` blocks.
    bool waitForBlocks(long long count, int timeoutMs = 10000)
    {
        return QTest::qWaitFor([&] { return blocks() >= count; }, timeoutMs);
    }

    void expectIdle()
    {
        EXPECT_FALSE(dialog.isUploading());
        EXPECT_TRUE(dialog.button(UploadDialog::kSettingsButton)->isEnabled());
        EXPECT_EQ(dialog.button(UploadDialog::kSendButton)->text(), kSend);
        // com1IsFree confirms that every ending, success or failure, releases the line.
        EXPECT_TRUE(com1IsFree()) << "the port must be released";
    }

    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-test"};
    WorkingDirectoryScope inFolder{folder.path()};
    CardSimProcess card;
    std::vector<unsigned char> font;
    MessageBoxCatcher messages;
    // Declared last, so it is built after and destroyed before the card, catcher and settings it
    // depends on.
    UploadDialog dialog;
};

TEST_F(UploadDialogTest, FullUploadShowsProgressAndLeavesTheFileInTheCard)
{
    startCard();
    writeFont();
    // Installed before the click so the first recorded text is the idle "发送".
    ProgressRecorder progress(dialog);
    click(UploadDialog::kSendButton);
    EXPECT_TRUE(dialog.isUploading());
    EXPECT_FALSE(dialog.button(UploadDialog::kSettingsButton)->isEnabled());

    // A whole library of blocks can take long, hence the two-minute limit.
    ASSERT_TRUE(messages.waitFor(1, 120000));
    const MessageBoxCatcher::Seen& seen = messages.seen().front();
    EXPECT_EQ(seen.text, QStringLiteral("汉字库发送成功!"));
    EXPECT_EQ(seen.caption, QStringLiteral("发送字库"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.owner, &dialog);

    // "发送", then from the start the blocks acknowledged: 0 to 510.
    ASSERT_EQ(progress.texts.size(), kFontBlockCount + 1);
    // 512 entries: "发送", then one text for each of the counts 0 to 510.
    EXPECT_EQ(progress.texts[0], kSend);
    EXPECT_EQ(progress.texts[1], QStringLiteral("  0, 0%"));
    EXPECT_EQ(progress.texts[2], QStringLiteral("  1, 0%"));
    EXPECT_EQ(progress.texts[3], QStringLiteral("  2, 0%"));
    EXPECT_EQ(progress.texts[257], QStringLiteral("256,50%"));
    EXPECT_EQ(progress.texts[511], QStringLiteral("510,99%"));

    // Waits up to five seconds for the card to report the closing command before its image is
    // compared.
    const CardSimStatus status = card.waitForStatus([](const CardSimStatus& s) { return s.number("finalized") == 1; },
                                                    std::chrono::milliseconds(5000));
    EXPECT_EQ(status.number("finalized"), 1);
    EXPECT_EQ(status.number("blocks"), kFontBlockCount);
    // The card holds the first kUploadedBytes of the file.
    EXPECT_EQ(card.image(), std::vector<unsigned char>(font.begin(), font.begin() + kUploadedBytes));
    expectIdle();
}

// A card that does not answer, given up as soon as the command line's tests give it up.
class UploadDialogSilentCard : public UploadDialogTest {
protected:
    // Uses the command line tests' shorter read timeout so the five attempts end quickly.
    UploadDialogSilentCard() : UploadDialogTest(kTestReadTimeoutMs) {}
};

TEST_F(UploadDialogSilentCard, ShowsWorkAtOnceThenFailsWithTheReason)
{
    startCard({"--silent"});
    writeFont();
    // Capture starts before the click so the failure line is caught.
    testing::internal::CaptureStderr();
    click(UploadDialog::kSendButton);
    // The card takes five attempts to be given up: meanwhile the button shows the upload under way.
    EXPECT_EQ(dialog.button(UploadDialog::kSendButton)->text(), QStringLiteral("  0, 0%"));

    const bool shown = messages.waitFor(1, 20000);
    // The capture is collected before asserting, so it ends even when no box appeared.
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    // The block is counted from 1 here, while the StepFailure of the model test counts it from 0.
    const std::string reason = "第 1 块 (共 511 块): 5 次尝试都没有应答; 请检查控制卡的卡号是否为 0, "
                               "类型是否为A型卡, 波特率是否为 28800, 以及连线";
    // The command line's line for the card, which names it.
    const std::string line = "fontpush: COM1 " + storedComDevice(1) + " 卡号 0: 汉字库发送失败! " + reason + "\n";
    // Searched for rather than compared, since the platform may write lines of its own.
    EXPECT_NE(reported.find(line), std::string::npos) << reported;
    const MessageBoxCatcher::Seen& seen = messages.seen().front();
    EXPECT_EQ(seen.text, kFailed);
    EXPECT_EQ(seen.informativeText, QString::fromStdString(reason));
    EXPECT_EQ(seen.caption, QStringLiteral("发送字库"));
    const CardSimStatus status = card.status();
    // One frame for each of the five attempts at the first block.
    EXPECT_EQ(status.number("frames"), 5);
    EXPECT_EQ(status.text("last-payload").substr(0, 5), "J0000");
    expectIdle();
}

enum class Closer { TitleBar, ExitButton, EscapeKey };

class UploadDialogClosing : public UploadDialogTest, public testing::WithParamInterface<Closer> {
protected:
    // Closes the dialog the way this row's user does.
    void closeTheWay()
    {
        // Each row's way of closing must stop the upload the same way.
        switch (GetParam()) {
        case Closer::TitleBar:
            dialog.close();
            break;
        case Closer::ExitButton:
            click(UploadDialog::kExitButton);
            break;
        case Closer::EscapeKey:
            QTest::keyClick(&dialog, Qt::Key_Escape);
            break;
        }
    }
};

TEST_P(UploadDialogClosing, SendChangesNothingAndClosingStopsWithoutTheClosingCommand)
{
    // A card that answers late: each block's frame is in the card well before the dialog hears back.
    startCard({"--reply-delay", "150"});
    // A reply delay of 150 ms leaves time to close while a block's answer is still pending.
    writeFont();
    ProgressRecorder progress(dialog);
    click(UploadDialog::kSendButton);
    // Waits for two shown blocks so the upload is running before the second click.
    ASSERT_TRUE(waitUntilShown(2));

    // A second click during the upload.
    click(UploadDialog::kSendButton);
    // Waits for one more block after that click, so any restart would show up in the recorded
    // texts.
    ASSERT_TRUE(waitUntilShown(shownBlocks(dialog.button(UploadDialog::kSendButton)->text()) + 1));
    EXPECT_TRUE(dialog.isUploading());
    EXPECT_FALSE(dialog.button(UploadDialog::kSettingsButton)->isEnabled());
    // A second 发送 must not start again: the count goes on one by one from 0.
    for (int i = 1; i < progress.texts.size(); ++i)
        ASSERT_EQ(shownBlocks(progress.texts[i]), i - 1) << progress.texts.join(QLatin1Char('|')).toStdString();
    // Closing while the next block waits for its answer.
    const long long sent = shownBlocks(dialog.button(UploadDialog::kSendButton)->text()) + 1;
    // Exactly that many frames must have arrived, so the close lands while one answer is
    // outstanding.
    ASSERT_EQ(card.waitForStatus([&](const CardSimStatus& s) { return s.number("frames") >= sent; },
                                 std::chrono::milliseconds(5000))
                  .number("frames"),
              sent);

    closeTheWay();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
    EXPECT_FALSE(dialog.isUploading());
    EXPECT_TRUE(com1IsFree());
    // Frames counted right after closing, to compare with the count after a pause.
    const long long frames = card.status().number("frames");
    // Fifty ticks: an upload left running would have sent again by then.
    QTest::qWait(static_cast<int>(50 * kTestTick.count()));
    EXPECT_EQ(card.status().number("frames"), frames);
    // A stopped upload sends no closing command, so the card never finalizes.
    EXPECT_EQ(card.status().number("finalized"), 0);
    // Closing stops silently, without a box.
    EXPECT_TRUE(messages.seen().empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(UploadDialogClosing, ClosingInTheMiddleOfAnUnansweredBlockEndsTheUploadAtOnce)
{
    startCard({"--silent"});
    writeFont();
    click(UploadDialog::kSendButton);
    // Waits for the first frame, so the close falls while the silent card's answer is awaited.
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.status().number("frames") >= 1; }, 5000));

    closeTheWay();
    // The card would take a second for each of the block's five attempts before the upload failed
    // by itself.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 500));
    EXPECT_FALSE(dialog.isUploading());
    EXPECT_TRUE(com1IsFree());
    const CardSimStatus status = card.status();
    // The card received the block's first frame and no retry.
    EXPECT_EQ(status.number("frames"), 1) << "the block must not be tried again";
    EXPECT_EQ(status.number("finalized"), 0);
    EXPECT_TRUE(messages.seen().empty()) << messages.texts().join(QLatin1Char('|')).toStdString();
}

const char* closerName(Closer closer)
{
    switch (closer) {
    case Closer::TitleBar:
        return "TitleBar";
    case Closer::ExitButton:
        return "ExitButton";
    case Closer::EscapeKey:
        return "EscapeKey";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

void PrintTo(Closer closer, std::ostream* out) { *out << closerName(closer); }

// Instances are named after the way of closing.
INSTANTIATE_TEST_SUITE_P(Closers, UploadDialogClosing,
                         testing::Values(Closer::TitleBar, Closer::ExitButton, Closer::EscapeKey),
                         [](const testing::TestParamInfo<Closer>& row) { return closerName(row.param); });

TEST_F(UploadDialogTest, NoSettingsUploadToCardANumber0OnCom1At28800)
{
    startCard();
    writeFont();
    click(UploadDialog::kSendButton);
    ASSERT_TRUE(waitForBlocks(1));
    // With nothing stored, the line runs at 28800 and the card rejects nothing.
    EXPECT_EQ(card.status().number("line-rate"), 28800);
    EXPECT_EQ(card.status().number("rejected"), 0);
    dialog.close();
    // No CardType key appears after the upload.
    EXPECT_FALSE(settings.value(QStringLiteral("CardType")).isValid()) << "an upload writes no settings";
}

TEST_F(UploadDialogTest, MissingFontLibraryLeavesThePortFreeAndALaterSendOpensIt)
{
    startCard();
    // No library has been written yet, so this send is refused.
    click(UploadDialog::kSendButton);
    ASSERT_TRUE(messages.waitFor(1));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("找不到汉字库文件!")});
    EXPECT_EQ(messages.seen().front().informativeText, QStringLiteral("hz16.lib: 没有那个文件或文件夹"));
    expectIdle();

    writeFont();
    click(UploadDialog::kSendButton);
    EXPECT_TRUE(dialog.isUploading());
    EXPECT_TRUE(waitForBlocks(1));
    // Still only the first box: the second send went through without a message.
    EXPECT_EQ(messages.seen().size(), 1u);
}

TEST_F(UploadDialogTest, EmptyLibraryIsRefusedWithNothingSent)
{
    startCard();
    // Creates an empty hz16.lib.
    std::ofstream(folder.file("hz16.lib")).flush();
    testing::internal::CaptureStderr();
    click(UploadDialog::kSendButton);
    ASSERT_TRUE(messages.waitFor(1));
    // The platform may add lines of its own after the message box.
    const std::string reported = testing::internal::GetCapturedStderr();
    // Standard error must begin with this line; lines after it may come from the platform.
    EXPECT_EQ(reported.rfind("fontpush: 找不到汉字库文件! hz16.lib: 文件为空\n", 0), 0u) << reported;
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("找不到汉字库文件!")});
    EXPECT_EQ(messages.seen().front().informativeText, QStringLiteral("hz16.lib: 文件为空"));
    expectIdle();
    // The card received no bytes.
    EXPECT_EQ(card.status().number("bytes"), 0);
}

TEST_F(UploadDialogTest, LibraryThatGrowsWhileItIsReadIsRefusedWithNothingSent)
{
    startCard();
    writeFont();
    // A second dialog whose reader reports the file growing during the read; it uses the default
    // read timeout.
    UploadDialog growing{kFontLibraryFileName, kTestTick, &readWhileGrowing};
    growing.show();
    testing::internal::CaptureStderr();
    QTest::mouseClick(growing.button(UploadDialog::kSendButton), Qt::LeftButton);
    ASSERT_TRUE(messages.waitFor(1));
    const std::string reported = testing::internal::GetCapturedStderr();
    const std::string reason = "hz16.lib: 读取时文件在变化, 可能还在写入; 请等它写完后再发送";
    EXPECT_EQ(reported.rfind("fontpush: 找不到汉字库文件! " + reason + "\n", 0), 0u) << reported;
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("找不到汉字库文件!")});
    EXPECT_EQ(messages.seen().front().informativeText, QString::fromStdString(reason));
    EXPECT_FALSE(growing.isUploading());
    EXPECT_EQ(growing.button(UploadDialog::kSendButton)->text(), kSend);
    EXPECT_TRUE(com1IsFree());
    // Not a single frame reached the card.
    EXPECT_EQ(card.status().number("frames"), 0);
}

// How the user answers the question before a short library is sent.
struct ShortLibraryCase {
    const char* name;
    QMessageBox::StandardButton button;  // NoButton: the key below
    Qt::Key key;
    bool sends;
};

// Enter takes the default button "否", so only the Yes row sends.
const ShortLibraryCase kShortLibraryCases[] = {
    {"Yes", QMessageBox::Yes, Qt::Key_unknown, true},
    {"No", QMessageBox::No, Qt::Key_unknown, false},
    {"Enter", QMessageBox::NoButton, Qt::Key_Return, false},
    {"Escape", QMessageBox::NoButton, Qt::Key_Escape, false},
};

class UploadDialogShortLibrary : public UploadDialogTest, public testing::WithParamInterface<ShortLibraryCase> {};

TEST_P(UploadDialogShortLibrary, IsSentOnlyWhenTheUserSaysYes)
{
    const ShortLibraryCase& row = GetParam();
    startCard();
    // A 1000-byte library, below the full size, so the question is asked.
    font = writePatternFile(folder.file("hz16.lib"), 1000, 5);
    // The answer is set before the click, since the question box is modal and must be answered as
    // it appears.
    if (row.button != QMessageBox::NoButton)
        messages.answerWith(row.button);
    else
        messages.answerWithKey(row.key);
    click(UploadDialog::kSendButton);
    // The library is read on the upload's thread: the question comes once it has been.
    ASSERT_TRUE(messages.waitFor(1));
    ASSERT_EQ(messages.seen().size(), 1u);

    const MessageBoxCatcher::Seen& question = messages.seen().front();
    EXPECT_EQ(question.caption, QStringLiteral("发送字库"));
    EXPECT_EQ(question.owner, &dialog);
    EXPECT_EQ(question.icon, QMessageBox::NoIcon);
    // 1000 bytes present plus 522264 missing make the 523264 expected.
    EXPECT_EQ(question.text, QStringLiteral("hz16.lib 只有 1000 字节, 汉字库应有 523264 字节.\n"
                                            "照样发送时, 缺少的 522264 字节以零补足, 控制卡中这部分原有的字模会被抹去.\n"
                                            "仍要发送吗?"));
    QStringList buttons = question.buttonTexts;
    // Sorted so the check does not depend on the order the platform lays the buttons out in.
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));
    EXPECT_EQ(question.defaultText, QStringLiteral("否"));

    if (!row.sends) {
        expectIdle();
        EXPECT_EQ(card.status().number("frames"), 0);
        return;
    }
    ASSERT_TRUE(messages.waitFor(2, 120000));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("汉字库发送成功!"));
    // The file padded with zeros to kUploadedBytes, as the question warns.
    std::vector<unsigned char> expected = font;
    expected.resize(kUploadedBytes, 0);
    EXPECT_EQ(card.waitForStatus([](const CardSimStatus& s) { return s.number("finalized") == 1; },
                                 std::chrono::milliseconds(5000))
                  .number("finalized"),
              1);
    EXPECT_EQ(card.image(), expected) << "the file, then zeros";
    expectIdle();
}

// RowName presumably names each instance after its row's name field, as the other suites do
// explicitly.
INSTANTIATE_TEST_SUITE_P(Answers, UploadDialogShortLibrary, testing::ValuesIn(kShortLibraryCases), RowName());

TEST(UploadDialogFontPath, TheLibraryGivenToTheDialogIsSentAndAMissingOneIsNamed)
{
    // Built by hand, in the fixture's order, because this dialog is given a path of its own.
    IsolatedSettings settings;
    ScratchDirectory folder{"fontpush-test"};
    WorkingDirectoryScope inFolder{folder.path()};
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    settings.setValue(QStringLiteral("Ports/COM1"), QString::fromStdString(card.linkPath()));
    writeFontFixture(folder.file("hz16.lib"));
    const std::string chosen = folder.file("chosen.lib");
    MessageBoxCatcher messages;
    // chosen.lib does not exist yet, while hz16.lib does; the dialog must look only at chosen.lib.
    UploadDialog dialog{chosen, kTestTick};
    dialog.show();

    testing::internal::CaptureStderr();
    QTest::mouseClick(dialog.button(UploadDialog::kSendButton), Qt::LeftButton);
    ASSERT_TRUE(messages.waitFor(1));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("找不到汉字库文件!")});
    EXPECT_EQ(messages.seen().front().informativeText,
              QString::fromStdString(chosen + ": 没有那个文件或文件夹"));
    EXPECT_EQ(reported.rfind("fontpush: 找不到汉字库文件! " + chosen + ": 没有那个文件或文件夹\n", 0), 0u) << reported;

    // A different pattern from the fixture's, so a block can be traced to the file it came from.
    const std::vector<unsigned char> font = writePatternFile(chosen, kUploadedBytes, 9);
    QTest::mouseClick(dialog.button(UploadDialog::kSendButton), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return card.status().number("blocks") >= 1; }, 10000));
    dialog.close();
    // The card's last payload is decoded and its bytes compared with chosen.lib at the block's
    // offset.
    const std::optional<BlockWrite> first = decodeBlockWrite(card.status().text("last-payload"));
    ASSERT_TRUE(first.has_value());
    EXPECT_TRUE(std::equal(first->bytes.begin(), first->bytes.end(), font.begin() + static_cast<std::ptrdiff_t>(first->offset)))
        << "the block must come from " << chosen;
}

struct PortCase {
    const char* name;
    bool cardRuns;         // COM1 is the emulated card
    bool held;             // and another opener holds its line
    const char* stored;    // settings besides the port map
    const char* device;    // COM1's device when no card runs
    const char* reported;  // on standard error
};

const PortCase kPortCases[] = {
    {"MissingDevice", false, false, "", "/nonexistent/ttyUSB7",
     "fontpush: COM1: 无法打开 /nonexistent/ttyUSB7: 没有那个文件或文件夹\n"},
    {"BusyDevice", true, true, "", nullptr, "正被其他程序使用\n"},
    {"RateRefused", true, false, "BaudRate=12345\n", nullptr,
     "fontpush: 保存的设置中的波特率 12345 无效, 请用 --rate 指定\n"},
    {"CardTypeRefused", true, false, "CardType=65\n", nullptr,
     "fontpush: 保存的设置中的控制卡类型 65 无效, 请用 --card-type 指定\n"},
    {"PortRefused", true, false, "CommPort=9\n", nullptr, "fontpush: 保存的设置中的串口号 9 无效, 请用 --port 指定\n"},
};

class UploadDialogPort : public UploadDialogTest, public testing::WithParamInterface<PortCase> {};

TEST_P(UploadDialogPort, PortThatCannotBeOpenedIsReportedWithTheReason)
{
    const PortCase& row = GetParam();
    // Declared first so the holder keeps the line open until the test ends.
    FontLink holder;
    if (row.cardRuns)
        startCard();
    else
        settings.setValue(QStringLiteral("Ports/COM1"), QString::fromLatin1(row.device));
    if (row.held) {
        // Opens COM1's stored device before the dialog tries to.
        ASSERT_TRUE(holder.open(uploadParametersOn(storedComDevice(1))));
    }
    // A non-empty stored entry is appended as a [General] section after the existing settings
    // bytes.
    if (*row.stored)
        settings.writeFile(settings.fileBytes() + "[General]\n" + row.stored);
    writeFont();

    testing::internal::CaptureStderr();
    click(UploadDialog::kSendButton);
    ASSERT_TRUE(messages.waitFor(1));
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("初始化串口失败!")});
    EXPECT_NE(reported.find(row.reported), std::string::npos) << reported;
    // The box's reason must be the same lines as standard error, without the prefix.
    EXPECT_EQ(messages.seen().front().informativeText, reasonOnStandardError(reported)) << "the same words beneath";
    EXPECT_FALSE(dialog.isUploading());
    EXPECT_TRUE(dialog.button(UploadDialog::kSettingsButton)->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Cases, UploadDialogPort, testing::ValuesIn(kPortCases), RowName());

TEST_F(UploadDialogTest, SettingsChosenInTheSettingsDialogReachTheCard)
{
    // The card expects type B and number 5, so an upload reaches it only with both chosen.
    startCard({"--card-type", "B", "--card-number", "5"});
    writeFont();
    bool settingsShown = false;
    // ModalDriver runs this when the settings dialog opens modally, acting as the user.
    const ModalDriver<SettingsDialog> user([&](SettingsDialog& chooser) {
        settingsShown = chooser.parentWidget() == &dialog;
        QTest::mouseClick(chooser.button(SettingsDialog::kCardB), Qt::LeftButton);
        QTest::mouseClick(chooser.button(SettingsDialog::kRate57600), Qt::LeftButton);
        auto* list = chooser.controlAs<QComboBox>(SettingsDialog::kNumberList);
        list->setFocus();
        // Five Down presses move the number list from the default 0 to 5.
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(list, Qt::Key_Down);
        QTest::mouseClick(chooser.button(kIdOk), Qt::LeftButton);
    });
    click(UploadDialog::kSettingsButton);
    // The settings dialog opened with the upload dialog as its parent.
    EXPECT_TRUE(settingsShown);

    click(UploadDialog::kSendButton);
    ASSERT_TRUE(waitForBlocks(1));
    // The chosen 57600 reached the line, and no failure box appeared.
    EXPECT_EQ(card.status().number("line-rate"), 57600);
    EXPECT_TRUE(messages.seen().empty());
}

}  // namespace

}  // namespace glyphfeed
