#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

#include "cardsim_process.h"
#include "fifo_watch.h"
#include "message_box_catcher.h"
#include "modal_driver.h"
#include "open_watch.h"
#include "scratch_directory.h"
#include "settings_dialog.h"
#include "table_rows.h"
#include "upload_dialog.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

constexpr int kCom5 = 1010;
constexpr int kRate14400 = 1015;

void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// "设置..." of the upload dialog as the user meets it: the stored settings shown in the settings
// dialog, the choice stored on "确定", a store that fails reported over the settings dialog.
class SettingsEditing : public testing::Test {
protected:
    // Clicks "设置..." and, once the settings dialog shows, does what `user` does there; returns when
    // it has ended. A dialog that `user` left open is cancelled, so that a failing test ends.
    void editSettings(const std::function<void(SettingsDialog&)>& user)
    {
        bool shown = false;
        const ModalDriver<SettingsDialog> driver([&](SettingsDialog& chooser) {
            shown = true;
            EXPECT_EQ(chooser.parentWidget(), &dialog);
            user(chooser);
            if (chooser.isVisible()) {
                ADD_FAILURE() << "the settings dialog is still open";
                chooser.reject();
            }
        });
        click(dialog.button(UploadDialog::kSettingsButton));
        EXPECT_TRUE(shown);
    }

    // The four values as stored, "" for each one missing.
    std::string storedValues() const
    {
        QStringList values;
        for (const char* name : {"CardType", "CommPort", "BaudRate", "Number"})
            values << settings.value(QString::fromLatin1(name)).toString();
        return values.join(QLatin1Char(' ')).toStdString();
    }

    IsolatedSettings settings;
    MessageBoxCatcher messages;
    UploadDialog dialog;
};

TEST_F(SettingsEditing, ShowsTheStoredSettingsAndStoresTheChoiceOnOkKeepingThePortMap)
{
    settings.writeFile("[General]\nCardType=80\nCommPort=3\nBaudRate=57600\nNumber=31\n[Ports]\nCOM5=/dev/ttyUSB0\n");
    dialog.show();
    editSettings([](SettingsDialog& chooser) {
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCardA)), 1);
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCom1)), 2);
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kRate9600)), 4);
        EXPECT_EQ(chooser.controlAs<QComboBox>(SettingsDialog::kNumberList)->currentIndex(), 31);
        click(chooser.button(kCom5));
        click(chooser.button(kRate14400));
        click(chooser.button(SettingsDialog::kCardA));
        click(chooser.button(kIdOk));
    });
    EXPECT_EQ(storedValues(), "64 5 14400 31");
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM5")), QVariant(QStringLiteral("/dev/ttyUSB0")));
    EXPECT_TRUE(messages.seen().empty());
}

struct Leaving {
    const char* name;
    void (*leave)(SettingsDialog& chooser);
};

const Leaving kLeavings[] = {
    {"Cancel", [](SettingsDialog& chooser) { click(chooser.button(kIdCancel)); }},
    {"Escape", [](SettingsDialog& chooser) { QTest::keyClick(&chooser, Qt::Key_Escape); }},
    {"TitleBar", [](SettingsDialog& chooser) { chooser.close(); }},
};

class SettingsEditingLeft : public SettingsEditing, public testing::WithParamInterface<Leaving> {};

TEST_P(SettingsEditingLeft, WithoutOkStoresNothing)
{
    const QByteArray stored("[General]\nCardType=64\nCommPort=1\nBaudRate=9600\nNumber=12\n");
    settings.writeFile(stored);
    dialog.show();
    editSettings([](SettingsDialog& chooser) {
        click(chooser.button(SettingsDialog::kCardB));
        click(chooser.button(kCom5));
        GetParam().leave(chooser);
    });
    EXPECT_EQ(settings.fileBytes(), stored);
    EXPECT_TRUE(messages.seen().empty());
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsEditingLeft, testing::ValuesIn(kLeavings), RowName());

TEST_F(SettingsEditing, StoreThatFailsIsReportedTheDialogStaysWithTheChoicesAndTheNextOkStoresThem)
{
    const QString folder = QFileInfo(settings.filePath()).absolutePath();
    // A file where the settings' folder belongs: nothing can be written there, not even by root.
    QFile(folder).open(QIODevice::WriteOnly);
    dialog.show();
    editSettings([&](SettingsDialog& chooser) {
        click(chooser.button(SettingsDialog::kCardB));
        click(chooser.button(kCom5));

        testing::internal::CaptureStderr();
        click(chooser.button(kIdOk));
        const std::string reported = testing::internal::GetCapturedStderr();
        ASSERT_EQ(messages.seen().size(), 1u);
        const MessageBoxCatcher::Seen& seen = messages.seen().front();
        EXPECT_EQ(seen.text, QStringLiteral("参数保存失败!"));
        EXPECT_EQ(seen.caption, QStringLiteral("参数设置"));
        EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
        EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        EXPECT_EQ(seen.owner, &chooser);
        // The offscreen platform may add warnings of its own.
        const std::string why = "fontpush: 参数保存失败! 无法写入 " + settings.filePath().toStdString() + ": 无法创建文件夹 " +
                                folder.toStdString() + ": Not a directory\n";
        EXPECT_NE(reported.find(why), std::string::npos) << reported;
        EXPECT_TRUE(chooser.isVisible());
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCardA)), 1) << "the choices stay";
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCom1)), 4);

        QFile::remove(folder);
        click(chooser.button(kIdOk));
        EXPECT_FALSE(chooser.isVisible());
    });
    EXPECT_EQ(storedValues(), "80 5 28800 0");
    EXPECT_EQ(messages.seen().size(), 1u);
}

TEST_F(SettingsEditing, OkWithNoPortCheckedKeepsTheStoredPortAsItStands)
{
    settings.writeFile("[General]\nCardType=64\nCommPort=12\nBaudRate=9600\nNumber=3\n");
    dialog.show();
    editSettings([](SettingsDialog& chooser) {
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCom1)), -1);
        click(chooser.button(SettingsDialog::kCardB));
        click(chooser.button(kIdOk));
    });
    EXPECT_EQ(storedValues(), "80 12 9600 3");
}

// Stored settings that an upload cannot use: "发送" says "初始化串口失败!" and standard error why,
// as for any invalid stored value, and nothing is opened.
struct RefusedStore {
    const char* name;
    const char* file;
    const char* reason;
};

const RefusedStore kRefusedStores[] = {
    {"PortOfTwentyDigits", "[General]\nCommPort=00000000000000000001\n",
     "fontpush: 保存的设置中的串口号太长, 无法读出, 请用 --port 指定\n"},
    {"NumberOfNineteenDigits", "[General]\nNumber=1234567890123456789\n",
     "fontpush: 保存的设置中的卡号 2147483647 无效, 请用 --number 指定\n"},
    {"RelativePathInThePortMap", "[General]\nCommPort=2\n[Ports]\nCOM2=ttyUSB0\n",
     "fontpush: 保存的设置 [Ports] 中的 COM2=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)\n"},
};

class SettingsRefusedBySend : public SettingsEditing, public testing::WithParamInterface<RefusedStore> {};

TEST_P(SettingsRefusedBySend, ReportsThePortsFailureWithTheReason)
{
    settings.writeFile(GetParam().file);
    dialog.show();
    testing::internal::CaptureStderr();
    click(dialog.button(UploadDialog::kSendButton));
    const bool shown = messages.waitFor(1);
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("初始化串口失败!")});
    EXPECT_NE(reported.find(GetParam().reason), std::string::npos) << reported;
    EXPECT_FALSE(dialog.isUploading());
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsRefusedBySend, testing::ValuesIn(kRefusedStores), RowName());

// A settings file that is a FIFO: nothing waits on it; the defaults stand in and standard error says why.
class FifoSettingsEditing : public SettingsEditing {
protected:
    void SetUp() override { ASSERT_TRUE(fifo.made()); }
    void TearDown() override { EXPECT_FALSE(fifo.sawReader()) << "waited on the FIFO"; }

    std::string why() const
    {
        return "无法读取 " + settings.filePath().toStdString() + ": 是命名管道 (FIFO), 不是普通文件";
    }

    FifoWatch fifo{settings.filePath().toStdString()};
};

TEST_F(FifoSettingsEditing, TheSettingsDialogShowsTheDefaultsAndOkCannotStore)
{
    dialog.show();
    testing::internal::CaptureStderr();
    editSettings([&](SettingsDialog& chooser) {
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kCom1)), 0);
        EXPECT_EQ(radioIndex(*chooser.radioGroup(SettingsDialog::kRate9600)), 2);
        click(chooser.button(kIdOk));
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("参数保存失败!")});
        click(chooser.button(kIdCancel));
    });
    const std::string reported = testing::internal::GetCapturedStderr();
    EXPECT_NE(reported.find("fontpush: " + why() + "; 使用默认设置\n"), std::string::npos) << reported;
    EXPECT_NE(reported.find("fontpush: 参数保存失败! " + why() + "\n"), std::string::npos) << reported;
}

TEST_F(FifoSettingsEditing, SendUsesTheDefaultsAndSaysWhy)
{
    dialog.show();
    testing::internal::CaptureStderr();
    click(dialog.button(UploadDialog::kSendButton));
    const bool shown = messages.waitFor(1);
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_NE(reported.find("fontpush: " + why() + "; 使用默认设置\n"), std::string::npos) << reported;
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("找不到汉字库文件!")}) << "the library comes before the port";
}

// The port map as a technician uses it: COM3 mapped to the emulated card's line from the settings
// dialog, and the next upload goes there.
TEST_F(SettingsEditing, APortMappedInTheDialogIsWhereTheNextUploadGoes)
{
    CardSimProcess card;
    ASSERT_EQ(card.start(), "");
    ScratchDirectory folder{"fontpush-mapped"};
    WorkingDirectoryScope inFolder{folder.path()};
    writeFontFixture(folder.file("hz16.lib"));
    dialog.show();
    editSettings([&](SettingsDialog& chooser) {
        click(chooser.button(1008));   // Com3, which shows COM3's row
        auto* device = chooser.controlAs<QComboBox>(SettingsDialog::kDeviceBox);
        device->setFocus();
        device->clearEditText();
        QTest::keyClicks(device, QString::fromStdString(card.linkPath()));
        click(chooser.button(SettingsDialog::kMapButton));
        click(chooser.button(kIdOk));
    });
    EXPECT_EQ(storedValues(), "64 3 28800 0");
    EXPECT_EQ(settings.value(QStringLiteral("Ports/COM3")), QVariant(QString::fromStdString(card.linkPath())));

    click(dialog.button(UploadDialog::kSendButton));
    EXPECT_TRUE(dialog.isUploading());
    // The window hands each step of the start to the next, so its events must go on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return card.status().number("blocks") >= 2; }, 5000));
    EXPECT_GE(card.status().number("blocks"), 2);
    dialog.close();
    EXPECT_TRUE(messages.seen().empty()) << messages.texts().join(QLatin1Char(' ')).toStdString();
}

// The settings file has one door: one open per settings dialog, one per upload. Storing what "确定"
// chose writes a new file in its place, without reading it again.
class SettingsFileOpens : public SettingsEditing {
protected:
    void SetUp() override
    {
        settings.writeFile("[General]\nCardType=80\nCommPort=2\n[Ports]\nCOM2=/dev/ttyUSB-unplugged\n[GlyphEditor]\nZoom=2\n");
        // Once the folder is there.
        watch.emplace(settings.filePath().toStdString());
        ASSERT_TRUE(watch->watching());
        dialog.show();
    }

    std::optional<OpenWatch> watch;
};

TEST_F(SettingsFileOpens, ASettingsDialogOpensTheFileOnceWhetherItEndsWithCancelOrOk)
{
    editSettings([](SettingsDialog& chooser) { click(chooser.button(kIdCancel)); });
    EXPECT_EQ(watch->opens(), 1);
    editSettings([](SettingsDialog& chooser) { click(chooser.button(kIdOk)); });
    EXPECT_EQ(watch->opens(), 1);
    EXPECT_EQ(storedComDevice(2), "/dev/ttyUSB-unplugged") << "the rest of the file stays";
    EXPECT_EQ(settings.value(QStringLiteral("GlyphEditor/Zoom")), QVariant(QStringLiteral("2")));
}

TEST_F(SettingsFileOpens, AnUploadReadsTheFileOnce)
{
    ScratchDirectory folder{"fontpush-opens"};
    WorkingDirectoryScope inFolder{folder.path()};
    writeFontFixture(folder.file("hz16.lib"));
    testing::internal::CaptureStderr();
    click(dialog.button(UploadDialog::kSendButton));
    // The upload starts on its worker: the refusal comes once the window's thread hears of it.
    const bool shown = messages.waitFor(1);
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(shown);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("初始化串口失败!")}) << "COM2's device is missing";
    EXPECT_EQ(watch->opens(), 1);
}

}  // namespace

}  // namespace glyphfeed
