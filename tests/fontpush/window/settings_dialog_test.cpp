#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include "message_box_catcher.h"
#include "settings_dialog.h"
#include "upload_test_support.h"

namespace {

// What the user does in the dialog: click a control, pick a card number from the list with the
// arrow keys, or type it into the list.
struct Action {
    enum Kind { Click, PickNumber, TypeNumber } kind;
    int value;
};

void perform(SettingsDialog& dialog, const Action& action)
{
    if (action.kind == Action::Click) {
        QTest::mouseClick(dialog.button(action.value), Qt::LeftButton);
        return;
    }
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    list->setFocus();
    if (action.kind == Action::TypeNumber) {
        QTest::keyClicks(list, QString::number(action.value));
        return;
    }
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < action.value; ++i)
        QTest::keyClick(list, Qt::Key_Down);
}

struct Shown {
    int card, port, rate, number;
    bool rate57600Enabled;
    int numbers;   // entries in the card number list
};

struct ShowCase {
    const char* name;
    const char* stored;   // the settings file; empty for none at all
    std::vector<Action> actions;
    Shown shown;
};

void PrintTo(const ShowCase& row, std::ostream* out) { *out << row.name; }

constexpr int kCom5 = 1010;
constexpr int kRate14400 = 1015;
constexpr int kRate28800 = 1016;

const ShowCase kShowCases[] = {
    {"NoSettingsShowCardACom1Rate28800Number0", "", {}, {0, 0, 2, 0, false, 64}},
    {"StoredCardBAt57600", "[General]\nCardType=80\nCommPort=3\nBaudRate=57600\nNumber=31\n", {}, {1, 2, 4, 31, true, 32}},
    {"StoredCardAAt57600Shows38400", "[General]\nCardType=64\nBaudRate=57600\nNumber=5\n", {}, {0, 0, 3, 5, false, 64}},
    {"SwitchToCardAMoves57600To38400KeepingTheNumber",
     "[General]\nCardType=80\nBaudRate=57600\nNumber=9\n",
     {{Action::Click, SettingsDialog::kCardA}},
     {0, 0, 3, 9, false, 64}},
    {"SwitchToCardBWithNumber40ResetsTheNumber",
     "",
     {{Action::PickNumber, 40}, {Action::Click, SettingsDialog::kCardB}},
     {1, 0, 2, 0, true, 32}},
    {"SwitchBackKeepsThePickedNumber",
     "[General]\nCardType=80\n",
     {{Action::PickNumber, 17}, {Action::Click, SettingsDialog::kCardA}, {Action::Click, SettingsDialog::kCardB}},
     {1, 0, 2, 17, true, 32}},
    {"OtherStoredRateChecksNone", "[General]\nBaudRate=12345\n", {}, {0, 0, -1, 0, false, 64}},
    {"StoredPortBeyondCom8ChecksNone", "[General]\nCommPort=12\n", {}, {0, -1, 2, 0, false, 64}},
    {"StoredPortAtTheLowestIntChecksNone", "[General]\nCommPort=-2147483648\n", {}, {0, -1, 2, 0, false, 64}},
    {"StoredNumberAtTheLowestIntSelectsNone", "[General]\nCardType=80\nNumber=-2147483648\n", {},
     {1, 0, 2, -1, true, 32}},
    {"CardANumberBeyond63SelectsNone", "[General]\nNumber=70\n", {}, {0, 0, 2, -1, false, 64}},
    {"CardBNumberBeyond31IsReset", "[General]\nCardType=80\nNumber=40\n", {}, {1, 0, 2, 0, true, 32}},
    {"ValuesTooLongTakeTheirDefaults",
     "[General]\nCardType=00000000000000000080\nBaudRate=00000000000000057600\n",
     {},
     {0, 0, 2, 0, false, 64}},
    {"CardTypeNotANumberIsNotCardA", "[General]\nCardType=abc\n", {}, {1, 0, 2, 0, true, 32}},
    {"TypingADigitSelectsItsNumber", "[General]\nNumber=20\n", {{Action::TypeNumber, 5}}, {0, 0, 2, 5, false, 64}},
    {"TypingOneSelectsOneNotTen", "", {{Action::TypeNumber, 1}}, {0, 0, 2, 1, false, 64}},
    {"TypingTwoDigitsSelectsTheirNumber", "", {{Action::TypeNumber, 63}}, {0, 0, 2, 63, false, 64}},
    {"TypedNumberBeyondCardBsListStartsAnew", "[General]\nCardType=80\n", {{Action::TypeNumber, 40}},
     {1, 0, 2, 0, true, 32}},
    {"TypedNumberIsKeptThroughACardTypeSwitch",
     "[General]\nCardType=80\n",
     {{Action::TypeNumber, 17}, {Action::Click, SettingsDialog::kCardA}},
     {0, 0, 2, 17, false, 64}},
};

class SettingsDialogShows : public testing::TestWithParam<ShowCase> {};

TEST_P(SettingsDialogShows, KeepsCardTypeRateAndNumberConsistent)
{
    const IsolatedSettings settings;
    if (*GetParam().stored)
        settings.writeFile(GetParam().stored);
    SettingsDialog dialog;
    dialog.show();
    for (const Action& action : GetParam().actions)
        perform(dialog, action);

    const Shown& expected = GetParam().shown;
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    EXPECT_EQ(ui::radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), expected.card);
    EXPECT_EQ(ui::radioIndex(*dialog.radioGroup(SettingsDialog::kCom1)), expected.port);
    EXPECT_EQ(ui::radioIndex(*dialog.radioGroup(SettingsDialog::kRate9600)), expected.rate);
    EXPECT_EQ(list->currentIndex(), expected.number);
    EXPECT_EQ(dialog.button(SettingsDialog::kRate57600)->isEnabled(), expected.rate57600Enabled);
    ASSERT_EQ(list->count(), expected.numbers);
    EXPECT_EQ(list->itemText(0), QStringLiteral(" 0"));
    EXPECT_EQ(list->itemText(expected.numbers - 1), QString::number(expected.numbers - 1));
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogShows, testing::ValuesIn(kShowCases),
                         [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

struct SaveCase {
    const char* name;
    const char* stored;
    std::vector<Action> actions;   // ending with 确定 or 取消
    const char* saved;             // the four values afterwards, or nullptr for the file unchanged
};

void PrintTo(const SaveCase& row, std::ostream* out) { *out << row.name; }

const SaveCase kSaveCases[] = {
    {"OkStoresTheChoices",
     "",
     {{Action::Click, kCom5},
      {Action::Click, kRate14400},
      {Action::Click, SettingsDialog::kCardB},
      {Action::PickNumber, 7},
      {Action::Click, ui::kIdOk}},
     "80 5 14400 7"},
    {"OkWithNothingChangedStoresTheDefaults", "", {{Action::Click, ui::kIdOk}}, "64 1 28800 0"},
    {"OkWithNoRateCheckedStoresTheDefaultRate",
     "[General]\nCardType=80\nCommPort=2\nBaudRate=12345\nNumber=3\n",
     {{Action::Click, ui::kIdOk}},
     "80 2 28800 3"},
    {"OkWithNoNumberSelectedStoresNumber0",
     "[General]\nCommPort=4\nBaudRate=9600\nNumber=70\n",
     {{Action::Click, ui::kIdOk}},
     "64 4 9600 0"},
    {"OkStoresATypedNumber", "", {{Action::TypeNumber, 9}, {Action::Click, ui::kIdOk}}, "64 1 28800 9"},
    {"OkWithNoPortCheckedStoresCom1",
     "[General]\nCommPort=12\nNumber=6\n",
     {{Action::Click, ui::kIdOk}},
     "64 1 28800 6"},
    {"OkWithThePortAtTheLowestIntStoresCom1",
     "[General]\nCommPort=-2147483648\n",
     {{Action::Click, ui::kIdOk}},
     "64 1 28800 0"},
    {"OkAfterCheckingARateStoresIt",
     "[General]\nBaudRate=12345\n",
     {{Action::Click, kRate28800}, {Action::Click, ui::kIdOk}},
     "64 1 28800 0"},
    {"CancelLeavesTheFileAsItWas",
     "[General]\nCardType=64\nCommPort=1\nBaudRate=9600\nNumber=12\n",
     {{Action::Click, SettingsDialog::kCardB}, {Action::Click, kCom5}, {Action::PickNumber, 3},
      {Action::Click, ui::kIdCancel}},
     nullptr},
};

class SettingsDialogSaves : public testing::TestWithParam<SaveCase> {};

TEST_P(SettingsDialogSaves, WritesTheFourValuesOnlyOnOk)
{
    const IsolatedSettings settings;
    if (*GetParam().stored)
        settings.writeFile(GetParam().stored);
    const QByteArray before = settings.fileBytes();
    SettingsDialog dialog;
    dialog.show();
    for (const Action& action : GetParam().actions)
        perform(dialog, action);

    EXPECT_FALSE(dialog.isVisible());
    if (GetParam().saved == nullptr) {
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(settings.fileBytes(), before);
        return;
    }
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    QStringList saved;
    for (const char* name : {"CardType", "CommPort", "BaudRate", "Number"}) {
        const QVariant value = settings.value(QString::fromLatin1(name));
        EXPECT_EQ(value.typeId(), QMetaType::QString) << name;
        saved << value.toString();
    }
    EXPECT_EQ(saved.join(QLatin1Char(' ')).toStdString(), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogSaves, testing::ValuesIn(kSaveCases),
                         [](const testing::TestParamInfo<SaveCase>& info) { return std::string(info.param.name); });

TEST(SettingsDialog, SettingsThatCannotBeStoredAreReportedAndTheDialogStaysOpen)
{
    const IsolatedSettings settings;
    const QString folder = QFileInfo(settings.filePath()).absolutePath();
    // A file where the settings' folder belongs: nothing can be written there, not even by root.
    QFile(folder).open(QIODevice::WriteOnly);
    MessageBoxCatcher messages;
    SettingsDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.button(SettingsDialog::kCardB), Qt::LeftButton);

    testing::internal::CaptureStderr();
    QTest::mouseClick(dialog.button(ui::kIdOk), Qt::LeftButton);
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_EQ(messages.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = messages.seen().front();
    EXPECT_EQ(seen.text, QStringLiteral("参数保存失败!"));
    EXPECT_EQ(seen.caption, QStringLiteral("参数设置"));
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.owner, &dialog);
    EXPECT_NE(reported.find("fontpush: the settings could not be saved: " + settings.filePath().toStdString() +
                            ": cannot make its folder: Not a directory\n"),
              std::string::npos)
        << reported;
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ui::radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), 1) << "the choices stay";

    QFile::remove(folder);
    QTest::mouseClick(dialog.button(ui::kIdOk), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.value(QStringLiteral("CardType")), QVariant(QStringLiteral("80")));
    EXPECT_EQ(messages.seen().size(), 1u);
}

TEST(SettingsDialog, KeyboardVisitsEachGroupOnceOnItsCheckedButtonAndArrowsSwitchTheCardType)
{
    const IsolatedSettings settings;
    settings.writeFile("[General]\nCardType=80\nCommPort=3\nBaudRate=14400\nNumber=20\n");
    SettingsDialog dialog;
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));

    const int chain[] = {SettingsDialog::kCardB, SettingsDialog::kNumberList, 1008, kRate14400, ui::kIdOk,
                         ui::kIdCancel, SettingsDialog::kCardB};
    dialog.control(chain[0])->setFocus(Qt::TabFocusReason);
    for (std::size_t i = 1; i < std::size(chain); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), dialog.control(chain[i])) << "Tab number " << i;
    }

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), dialog.control(SettingsDialog::kCardA));
    EXPECT_EQ(ui::radioIndex(*dialog.radioGroup(SettingsDialog::kCardA)), 0);
    auto* list = dialog.controlAs<QComboBox>(SettingsDialog::kNumberList);
    EXPECT_EQ(list->count(), 64) << "the arrow's check switches the card type like a click";
    EXPECT_EQ(list->currentIndex(), 20);
}

TEST(SettingsDialog, EveryRadioButtonPresentsItselfAsARadioButton)
{
    const IsolatedSettings settings;
    SettingsDialog dialog;
    dialog.show();
    for (int id = SettingsDialog::kCardA; id <= SettingsDialog::kRate57600; ++id) {
        SCOPED_TRACE(id);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.control(id));
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::RadioButton);
        EXPECT_EQ(accessible->state().checked, dialog.button(id)->isChecked());
    }
}

TEST(SettingsDialog, EscapeSavesNothing)
{
    const IsolatedSettings settings;
    SettingsDialog dialog;
    dialog.show();
    QTest::mouseClick(dialog.button(SettingsDialog::kCardB), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(QFile::exists(settings.filePath()));
}

}  // namespace
