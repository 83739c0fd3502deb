/*
 * Drives the real SettingsDialog with simulated mouse and keyboard input. The table rows check two
 * things: what the radio groups and the number list show after the given settings and actions, and
 * what the dialog hands back when it ends. In both, a settings file written beforehand must come
 * out byte for byte unchanged. Further tests cover an acceptance callback that can refuse Ok, the
 * Tab order and arrow keys, and accessibility roles. A port-map fixture builds a fake /dev and tty
 * class directory, feeds presentSerialDevices from them and only then constructs the dialog.
 */
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QAbstractItemView>
#include <QListWidget>
#include <QTest>
#include <climits>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

#include "scratch_directory.h"
#include "serial_devices_linux.h"
#include "settings_dialog.h"
#include "status_line.h"
#include "table_rows.h"
#include "upload_test_support.h"

namespace glyphfeed {

namespace {

// What the user does in the dialog: click a control, pick a card number from the list with the
// arrow keys, type it into the list, press Esc or close the window.
struct Action {
    // Kind sets how perform uses value: a control id for Click, a list index for PickNumber, and a
    // number whose digits are typed for TypeNumber. Escape and CloseWindow ignore value.
    enum Kind { Click, PickNumber, TypeNumber, Escape, CloseWindow } kind;
    int value;
};

// Click, Escape and CloseWindow return at once. The two number actions fall through and focus the
// list, because their keys go to the list itself.
void perform(SettingsDialog& dialog, const Action& action)
{
    switch (action.kind) {
    case Action::Click:
        QTest::mouseClick(dialog.button(action.value), Qt::LeftButton);
        return;
    case Action::Escape:
        QTest::keyClick(&dialog, Qt::Key_Escape);
        return;
    case Action::CloseWindow:
        dialog.close();
        return;
    case Action::PickNumber:
    case Action::TypeNumber:
        break;
    }
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    list->setFocus();
    if (action.kind == Action::TypeNumber) {
        // keyClicks sends each digit separately, so typing 63 sends '6' and then '3', and the
        // list's keyboard search decides which entry ends up selected.
        QTest::keyClicks(list, QString::number(action.value));
        return;
    }
    // Home comes first so the result does not depend on the current entry: PickNumber 40 ends on
    // index 40 whenever the list has that many entries.
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < action.value; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

struct Shown {
    // Indices of the checked card, port and rate buttons and of the selected number, with -1 when
    // none.
    int card, port, rate, number;
    // True only for card B, in every row.
    bool rate57600Enabled;
    int numbers;   // entries in the card number list
};

struct ShowCase {
    const char* name;
    LinkSettings given;   // the settings the dialog is given to show
    std::vector<Action> actions;
    Shown shown;
};

// Control ids passed to dialog.button(). Checking kCom5 hands back port 5, and the two rate ids
// hand back 14400 and 28800.
constexpr int kCom5 = 1010;
constexpr int kRate14400 = 1015;
constexpr int kRate28800 = 1016;

// Example "SwitchToCardBWithNumber40ResetsTheNumber": 40 is picked from card A's 64 entries, but
// card B lists only 32, so the number falls back to 0. In "OtherRateChecksNone", 12345 matches no
// rate button and shows -1.
const ShowCase kShowCases[] = {
    {"DefaultsShowCardACom1Rate28800Number0", {}, {}, {0, 0, 2, 0, false, 64}},
    {"CardBAt57600", {80, 3, 57600, 31}, {}, {1, 2, 4, 31, true, 32}},
    {"CardAAt57600Shows38400", {64, 1, 57600, 5}, {}, {0, 0, 3, 5, false, 64}},
    {"SwitchToCardAMoves57600To38400KeepingTheNumber",
     {80, 1, 57600, 9},
     {{Action::Click, SettingsDialog::kCardA}},
     {0, 0, 3, 9, false, 64}},
    {"SwitchToCardBWithNumber40ResetsTheNumber",
     {},
     {{Action::PickNumber, 40}, {Action::Click, SettingsDialog::kCardB}},
     {1, 0, 2, 0, true, 32}},
    {"SwitchBackKeepsThePickedNumber",
     {80, 1, 28800, 0},
     {{Action::PickNumber, 17}, {Action::Click, SettingsDialog::kCardA}, {Action::Click, SettingsDialog::kCardB}},
     {1, 0, 2, 17, true, 32}},
    {"OtherRateChecksNone", {64, 1, 12345, 0}, {}, {0, 0, -1, 0, false, 64}},
    {"PortBeyondCom8ChecksNone", {64, 12, 28800, 0}, {}, {0, -1, 2, 0, false, 64}},
    {"PortAtTheLowestIntChecksNone", {64, INT_MIN, 28800, 0}, {}, {0, -1, 2, 0, false, 64}},
    {"NumberAtTheLowestIntSelectsNone", {80, 1, 28800, INT_MIN}, {}, {1, 0, 2, -1, true, 32}},
    {"CardANumberBeyond63SelectsNone", {64, 1, 28800, 70}, {}, {0, 0, 2, -1, false, 64}},
    {"CardBNumberBeyond31IsReset", {80, 1, 28800, 40}, {}, {1, 0, 2, 0, true, 32}},
    {"CardTypeOtherThan64IsCardB", {0, 1, 28800, 0}, {}, {1, 0, 2, 0, true, 32}},
    {"TypingADigitSelectsItsNumber", {64, 1, 28800, 20}, {{Action::TypeNumber, 5}}, {0, 0, 2, 5, false, 64}},
    {"TypingOneSelectsOneNotTen", {}, {{Action::TypeNumber, 1}}, {0, 0, 2, 1, false, 64}},
    {"TypingTwoDigitsSelectsTheirNumber", {}, {{Action::TypeNumber, 63}}, {0, 0, 2, 63, false, 64}},
    {"TypedNumberBeyondCardBsListStartsAnew", {80, 1, 28800, 0}, {{Action::TypeNumber, 40}},
     {1, 0, 2, 0, true, 32}},
    {"TypedNumberIsKeptThroughACardTypeSwitch",
     {80, 1, 28800, 0},
     {{Action::TypeNumber, 17}, {Action::Click, SettingsDialog::kCardA}},
     {0, 0, 2, 17, false, 64}},
};

// Settings in the user's file that differ from every row's: the dialog must neither show nor change them.
constexpr char kFileSettings[] = "[General]\nCardType=80\nCommPort=8\nBaudRate=9600\nNumber=25\n";

class SettingsDialogShows : public testing::TestWithParam<ShowCase> {};

TEST_P(SettingsDialogShows, KeepsCardTypeRateAndNumberConsistent)
{
    const IsolatedSettings settings;
    // Every row's given settings differ from this file's, so a dialog that showed the file would
    // fail the index checks.
    settings.writeFile(kFileSettings);
    SettingsDialog dialog(GetParam().given);
    dialog.show();
    for (const Action& action : GetParam().actions)
        perform(dialog, action);

    const Shown& expected = GetParam().shown;
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    // Each group is looked up by one of its button ids, and radioIndex gives the checked position
    // within it.
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), expected.card);
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kCom1)), expected.port);
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kRate9600)), expected.rate);
    EXPECT_EQ(list->currentIndex(), expected.number);
    EXPECT_EQ(dialog.button(SettingsDialog::kRate57600)->isEnabled(), expected.rate57600Enabled);
    ASSERT_EQ(list->count(), expected.numbers);
    // The first and last entries check the two-column text: " 0", and on card B "31".
    EXPECT_EQ(list->itemText(0), QStringLiteral(" 0"));
    EXPECT_EQ(list->itemText(expected.numbers - 1), QString::number(expected.numbers - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogShows, testing::ValuesIn(kShowCases), RowName());

struct ChooseCase {
    const char* name;
    LinkSettings given;
    std::vector<Action> actions;         // ending the dialog
    std::optional<LinkSettings> chosen;  // what it hands back; none when it ends without "确定"
};

// Example "OkWithNoNumberSelectedHandsBackNumber0": card A with number 70 selects no entry, so Ok
// hands back 0. In "OkWithNoPortCheckedKeepsTheStoredPort", port 12 checks no button and comes
// back unchanged.
const ChooseCase kChooseCases[] = {
    {"OkHandsBackTheChoices",
     {},
     {{Action::Click, kCom5},
      {Action::Click, kRate14400},
      {Action::Click, SettingsDialog::kCardB},
      {Action::PickNumber, 7},
      {Action::Click, kIdOk}},
     LinkSettings{80, 5, 14400, 7}},
    {"OkWithNothingChangedHandsBackWhatItWasGiven", {80, 3, 9600, 12}, {{Action::Click, kIdOk}},
     LinkSettings{80, 3, 9600, 12}},
    {"OkWithTheDefaultsHandsThemBack", {}, {{Action::Click, kIdOk}}, LinkSettings{64, 1, 28800, 0}},
    {"OkWithNoRateCheckedHandsBackTheDefaultRate", {80, 2, 12345, 3}, {{Action::Click, kIdOk}},
     LinkSettings{80, 2, 28800, 3}},
    {"OkWithNoNumberSelectedHandsBackNumber0", {64, 4, 9600, 70}, {{Action::Click, kIdOk}},
     LinkSettings{64, 4, 9600, 0}},
    {"OkHandsBackATypedNumber", {}, {{Action::TypeNumber, 9}, {Action::Click, kIdOk}},
     LinkSettings{64, 1, 28800, 9}},
    {"OkWithNoPortCheckedKeepsTheStoredPort", {64, 12, 28800, 6}, {{Action::Click, kIdOk}},
     LinkSettings{64, 12, 28800, 6}},
    {"OkWithThePortAtTheLowestIntKeepsIt", {64, INT_MIN, 28800, 0}, {{Action::Click, kIdOk}},
     LinkSettings{64, INT_MIN, 28800, 0}},
    {"OkAfterCheckingARateHandsItBack", {64, 1, 12345, 0}, {{Action::Click, kRate28800}, {Action::Click, kIdOk}},
     LinkSettings{64, 1, 28800, 0}},
    {"CancelHandsBackNothing",
     {64, 1, 9600, 12},
     {{Action::Click, SettingsDialog::kCardB}, {Action::Click, kCom5}, {Action::PickNumber, 3},
      {Action::Click, kIdCancel}},
     std::nullopt},
    {"EscapeHandsBackNothing", {}, {{Action::Click, SettingsDialog::kCardB}, {Action::Escape, 0}}, std::nullopt},
    {"ClosingHandsBackNothing", {}, {{Action::Click, kCom5}, {Action::CloseWindow, 0}}, std::nullopt},
};

class SettingsDialogChooses : public testing::TestWithParam<ChooseCase> {};

TEST_P(SettingsDialogChooses, HandsBackTheChoiceOnlyOnOkAndStoresNothingItself)
{
    const IsolatedSettings settings;
    settings.writeFile(kFileSettings);
    SettingsDialog dialog(GetParam().given);
    dialog.show();
    for (const Action& action : GetParam().actions)
        perform(dialog, action);

    // Every row ends the dialog by Ok, Cancel, Esc or closing it, so it must be hidden whatever
    // the result.
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), GetParam().chosen ? QDialog::Accepted : QDialog::Rejected);
    ASSERT_EQ(dialog.chosen().has_value(), GetParam().chosen.has_value());
    if (GetParam().chosen) {
        EXPECT_EQ(valuesOf(dialog.chosen()->settings), valuesOf(*GetParam().chosen));
        // portChosen is false exactly when the port matches no COM button, such as 12 or INT_MIN.
        EXPECT_EQ(dialog.chosen()->portChosen, isComPort(GetParam().chosen->commPort));
        EXPECT_TRUE(dialog.chosen()->portMap.empty()) << "a port map not touched changes nothing";
    }
    // The file must still match byte for byte once the dialog has ended, whether it was accepted
    // or not.
    EXPECT_EQ(settings.fileBytes(), QByteArray(kFileSettings));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogChooses, testing::ValuesIn(kChooseCases), RowName());

// The callback sees the choice at each Ok. While it returns false, the dialog stays open with its
// checks intact and chosen() stays empty. The next Ok asks again with the same values.
TEST(SettingsDialog, RefusedChoiceKeepsTheDialogOpenWithTheChoicesAndTheNextOkAsksAgain)
{
    SettingsDialog dialog(LinkSettings{});
    std::vector<std::array<int, 4>> asked;
    bool accepts = false;
    dialog.setAcceptance([&](const LinkSettingsChange& chosen) {
        asked.push_back(valuesOf(chosen.settings));
        return accepts;
    });
    dialog.show();
    QTest::mouseClick(dialog.button(SettingsDialog::kCardB), Qt::LeftButton);
    QTest::mouseClick(dialog.button(kCom5), Qt::LeftButton);

    QTest::mouseClick(dialog.button(kIdOk), Qt::LeftButton);
    // Card B and COM5, with the default rate 28800 and number 0 left untouched.
    const std::array<int, 4> choice{80, 5, 28800, 0};
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], choice);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.chosen().has_value());
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), 1) << "the choices stay";
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kCom1)), 4);

    accepts = true;
    QTest::mouseClick(dialog.button(kIdOk), Qt::LeftButton);
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[1], choice);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_TRUE(dialog.chosen().has_value());
    EXPECT_EQ(valuesOf(dialog.chosen()->settings), choice);
}

// Given card B, port 3, rate 14400 and number 20, Tab must stop once per radio group, on its
// checked button. It then moves through OK, Cancel and the port-map controls and wraps back to
// card B.
TEST(SettingsDialog, KeyboardVisitsEachGroupOnceOnItsCheckedButtonAndArrowsSwitchTheCardType)
{
    SettingsDialog dialog(LinkSettings{80, 3, 14400, 20});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    // The port map after the dialog's own controls; its status line takes no focus.
    const int chain[] = {SettingsDialog::kCardB,        SettingsDialog::kNumberList, 1008,
                         kRate14400,                    kIdOk,                   kIdCancel,
                         SettingsDialog::kPortMapList,  SettingsDialog::kDeviceBox,  SettingsDialog::kMapButton,
                         SettingsDialog::kDefaultDeviceButton, SettingsDialog::kCardB};
    // The walk starts on chain[0] and, after each Tab, compares the focused widget with the next
    // id; the last Tab must return to card B.
    dialog.control(chain[0])->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.control(chain[i])) << "Tab number " << i;
    }

    // Right from card B moves focus to card A and checks it, so the number list grows to 64
    // entries and keeps number 20.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(SettingsDialog::kCardA));
    EXPECT_EQ(radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), 0);
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    EXPECT_EQ(list->count(), 64) << "the arrow's check switches the card type like a click";
    EXPECT_EQ(list->currentIndex(), 20);
}

TEST(SettingsDialog, EveryRadioButtonPresentsItselfAsARadioButton)
{
    SettingsDialog dialog(LinkSettings{});
    dialog.show();
    // The loop takes every radio button id to lie between kCardA and kRate57600.
    for (int id = SettingsDialog::kCardA; id <= SettingsDialog::kRate57600; ++id) {
        SCOPED_TRACE(id);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        // The accessible checked state must follow the button's own checked state.
        EXPECT_EQ(accessible->state().checked, dialog.button(id)->isChecked());
    }
}

// The port map beside the settings, with serial devices found in a fake /dev: COM3 mapped to a USB
// adapter, COM4 to a relative path that an upload refuses.
class SettingsDialogPortMap : public testing::Test {
protected:
    // Builds the fake directories: three device files, a tty class entry for ttyS0, and a by-id
    // link to ttyUSB0. It returns true only so that it can initialise a member.
    bool makeDevices() const
    {
        std::filesystem::create_directories(dev.path() / "serial/by-id");
        std::filesystem::create_directories(sys.path() / "ttyS0");
        std::ofstream(sys.file("ttyS0/type")) << "4\n";
        for (const char* name : {"ttyUSB0", "ttyACM1", "ttyS0"})
            std::ofstream(dev.file(name)).put('x');
        // The relative target is resolved from serial/by-id, so it lands on the fake root's
        // ttyUSB0.
        std::filesystem::create_symlink("../../ttyUSB0", dev.path() / "serial/by-id" / kAdapterName);
        return true;
    }

    // Scans the fake directories instead of the system's own.
    std::vector<PresentDevice> present() const { return presentSerialDevices(dev.path().string(), sys.path().string()); }

    QListWidget* list() const { return dialog.controlAs<QListWidget>(SettingsDialog::kPortMapList); }
    QComboBox* deviceBox() const { return dialog.controlAs<QComboBox>(SettingsDialog::kDeviceBox); }
    QString status() const { return dialog.controlAs<StatusLine>(SettingsDialog::kPortMapStatus)->text(); }
    QStringList rows() const
    {
        QStringList texts;
        for (int row = 0; row < list()->count(); ++row)
            texts << list()->item(row)->text();
        return texts;
    }
    // Home, then com-1 presses of Down, so selectCom(1) stays on the first row.
    void selectCom(int com)
    {
        list()->setFocus();
        QTest::keyClick(list(), Qt::Key_Home);
        for (int row = 1; row < com; ++row)
            QTest::keyClick(list(), Qt::Key_Down);
    }
    // The edit text is cleared first so the keys replace the current device rather than add to it.
    // An empty string leaves the box empty.
    void typeDevice(const QString& device)
    {
        deviceBox()->setFocus();
        deviceBox()->clearEditText();
        QTest::keyClicks(deviceBox(), device);
    }
    void click(int id) { QTest::mouseClick(dialog.button(id), Qt::LeftButton); }
    std::vector<std::pair<int, std::string>> chosenMap() const
    {
        std::vector<std::pair<int, std::string>> lines;
        for (const LinkPort& line : dialog.chosen()->portMap)
            lines.emplace_back(line.comNumber, line.device);
        return lines;
    }

    static constexpr char kAdapterName[] = "usb-FTDI_FT232R_USB_UART_A1B2C3-if00-port0";
    ScratchDirectory dev{"fake-dev"};
    ScratchDirectory sys{"fake-tty-class"};
    // Members initialise in declaration order. dev and sys exist first, devicesMade then builds
    // the files, and only after that does dialog's initialiser call present(). With dialog
    // declared above devicesMade, present() would scan empty directories.
    bool devicesMade = makeDevices();
    // Given port 3 and a four-line map: COM3 is an absolute device and COM4 a relative one. COM1,
    // COM2 and COM5 to COM8 show their defaults.
    SettingsDialog dialog{LinkSettings{64, 3, 28800, 0}, {"", "", "/dev/ttyUSB0", "ttyUSB0"}, present()};
};

TEST_F(SettingsDialogPortMap, ShowsTheDeviceOfEachComAndOffersTheDevicesFound)
{
    dialog.show();
    // Empty or absent lines show /dev/ttySn, with n one below the COM number: COM5 shows
    // /dev/ttyS4.
    EXPECT_EQ(rows(), QStringList({"COM1  /dev/ttyS0", "COM2  /dev/ttyS1", "COM3  /dev/ttyUSB0", "COM4  ttyUSB0",
                                   "COM5  /dev/ttyS4", "COM6  /dev/ttyS5", "COM7  /dev/ttyS6", "COM8  /dev/ttyS7"}));
    EXPECT_EQ(list()->currentRow(), 2) << "the checked port's row";
    EXPECT_EQ(deviceBox()->currentText(), QStringLiteral("/dev/ttyUSB0"));
    QStringList offered;
    for (int i = 0; i < deviceBox()->count(); ++i)
        offered << deviceBox()->itemText(i);
    const QString root = QString::fromStdString(dev.path().string());
    // The four devices found are offered under the fake root, with the by-id link last.
    EXPECT_EQ(offered, QStringList({root + "/ttyACM1", root + "/ttyS0", root + "/ttyUSB0",
                                    root + "/serial/by-id/" + kAdapterName}));
    EXPECT_EQ(deviceBox()->itemData(3, Qt::ToolTipRole).toString(), root + "/ttyUSB0") << "a link tells its device";

    // 1009 is the button the assertion message calls Com4. Checking it selects that row, and the
    // status refuses its stored relative path.
    QTest::mouseClick(dialog.button(1009), Qt::LeftButton);
    EXPECT_EQ(list()->currentRow(), 3) << "checking Com4 shows its device";
    EXPECT_EQ(status(), QStringLiteral("COM4=ttyUSB0 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)"));
}

TEST_F(SettingsDialogPortMap, MapsAFoundDeviceAndATypedPathAndHandsBackOnlyTheChangedLines)
{
    dialog.show();
    const std::string adapter = dev.file(std::string("serial/by-id/") + kAdapterName);
    selectCom(1);
    // The list of devices found, opened and its last entry, the adapter's link, picked.
    deviceBox()->setFocus();
    // Alt+Down opens the box's popup, and End then Return on its view pick the last entry, the
    // adapter link.
    QTest::keyClick(deviceBox(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(deviceBox()->view(), Qt::Key_End);
    QTest::keyClick(deviceBox()->view(), Qt::Key_Return);
    EXPECT_EQ(deviceBox()->currentText().toStdString(), adapter);
    click(SettingsDialog::kMapButton);
    EXPECT_EQ(rows()[0].toStdString(), "COM1  " + adapter);
    EXPECT_EQ(status().toStdString(), "COM1 现在对应 " + adapter + ", 按\"确定\"保存");

    selectCom(6);
    typeDevice(QStringLiteral("/dev/pts/7"));
    // Return in the device box maps COM6 instead of pressing Ok.
    QTest::keyClick(deviceBox(), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible()) << "Enter in the device box maps, it does not end the dialog";
    EXPECT_EQ(rows()[5], QStringLiteral("COM6  /dev/pts/7"));

    selectCom(3);
    // Restoring the default clears COM3's /dev/ttyUSB0 line, so its row shows /dev/ttyS2 and the
    // line counts as a change.
    click(SettingsDialog::kDefaultDeviceButton);
    EXPECT_EQ(rows()[2], QStringLiteral("COM3  /dev/ttyS2"));
    EXPECT_EQ(status(), QStringLiteral("COM3 现在对应 /dev/ttyS2 (默认), 按\"确定\"保存"));

    selectCom(2);
    typeDevice(QStringLiteral("/dev/ttyS1"));
    click(SettingsDialog::kMapButton);
    typeDevice(QString());
    // COM2 ends as it was stored, so it is not handed back.
    click(SettingsDialog::kMapButton);   // mapped and back: no change

    click(kIdOk);
    ASSERT_TRUE(dialog.chosen().has_value());
    // Lines come in COM order, and COM3's empty device marks a return to its default.
    EXPECT_EQ(chosenMap(), (std::vector<std::pair<int, std::string>>{{1, adapter}, {3, ""}, {6, "/dev/pts/7"}}));
    // Mapping never touches the card, port, rate or number.
    EXPECT_EQ(valuesOf(dialog.chosen()->settings), valuesOf(LinkSettings{64, 3, 28800, 0}));
}

TEST_F(SettingsDialogPortMap, RefusesAPathThatIsNotAbsoluteAndChangesNothing)
{
    dialog.show();
    // A bare name, a ./ path and the root alone are each refused, and COM2's row keeps its
    // default.
    for (const char* typed : {"ttyUSB0", "./ttyUSB0", "/"}) {
        SCOPED_TRACE(typed);
        selectCom(2);
        typeDevice(QString::fromUtf8(typed));
        click(SettingsDialog::kMapButton);
        EXPECT_EQ(status(), QStringLiteral("COM2=") + QString::fromUtf8(typed) +
                                QStringLiteral(" 无效: 应为 COMn=设备, 如 COM1=/dev/ttyUSB0 (n 为 1-8, 设备为空时删除)"));
        EXPECT_EQ(rows()[1], QStringLiteral("COM2  /dev/ttyS1"));
    }
    click(kIdOk);
    ASSERT_TRUE(dialog.chosen().has_value());
    // Refused mappings leave no line to hand back.
    EXPECT_TRUE(dialog.chosen()->portMap.empty());
}

TEST_F(SettingsDialogPortMap, CancelHandsBackNoMapping)
{
    dialog.show();
    selectCom(5);
    typeDevice(QStringLiteral("/dev/ttyACM1"));
    click(SettingsDialog::kMapButton);
    // Cancel drops the COM5 mapping along with everything else.
    click(kIdCancel);
    EXPECT_FALSE(dialog.chosen().has_value());
}

TEST_F(SettingsDialogPortMap, ScreenReadersKnowEachControlByRoleAndName)
{
    dialog.show();
    // A null name skips the name check, which the device box needs because its name is its text.
    const struct {
        int id;
        QAccessible::Role role;
        const char* name;
    } controls[] = {
        {SettingsDialog::kPortMapList, QAccessible::List, "串口对应的设备"},
        {SettingsDialog::kDeviceBox, QAccessible::ComboBox, nullptr},
        {SettingsDialog::kMapButton, QAccessible::Button, "映射"},
        {SettingsDialog::kDefaultDeviceButton, QAccessible::Button, "恢复默认"},
        {SettingsDialog::kPortMapStatus, QAccessible::StatusBar, "串口映射的结果"},
    };
    for (const auto& control : controls) {
        SCOPED_TRACE(control.id);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(control.id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), control.role);
        if (control.name) {
            EXPECT_EQ(accessible->text(QAccessible::Name), QString::fromUtf8(control.name));
        }
    }
    // An editable box is named by its label: its own name is the text in it.
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(dialog.control(SettingsDialog::kDeviceBox));
    // The box is named instead through its single label relation.
    const auto labels = box->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.front().first->text(QAccessible::Name), QStringLiteral("设备:"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(dialog.control(SettingsDialog::kPortMapList));
    // Eight children, one per COM row, each named by its row's text.
    ASSERT_EQ(list->childCount(), 8);
    EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("COM3  /dev/ttyUSB0"));
}

}  // namespace

}  // namespace glyphfeed
