#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "message_box.h"
#include "message_box_catcher.h"

TEST(MessageBox, IsModalOwnedCaptionedWithOnlyAnOkButtonAndNoIcon)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    ui::showMessage(&owner, QStringLiteral("汉字库发送成功!"), QStringLiteral("发送字库"));
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("发送字库"));
    EXPECT_EQ(seen.text, QStringLiteral("汉字库发送成功!"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen.okText, QStringLiteral("确定"));
    EXPECT_EQ(seen.owner, &owner);
}

TEST(MessageBox, AReasonStandsBeneathTheMainText)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    ui::showMessageWithReason(&owner, QStringLiteral("无法使用汉字库文件 /media/usb/hz16.lib"),
                              QStringLiteral("无法打开: No such file or directory"), QStringLiteral("修改汉字点阵"));
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(seen.text, QStringLiteral("无法使用汉字库文件 /media/usb/hz16.lib"));
    EXPECT_EQ(seen.informativeText, QStringLiteral("无法打开: No such file or directory"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    EXPECT_EQ(seen.buttonTexts, QStringList{QStringLiteral("确定")});
    EXPECT_EQ(seen.owner, &owner);
}

struct PlacementCase {
    const char* name;
    ui::MessagePlacement placement;
    bool overOwner;   // centred over the owner, else on the screen
};

void PrintTo(const PlacementCase& row, std::ostream* out) { *out << row.name; }

const PlacementCase kPlacementCases[] = {
    {"OverOwner", ui::MessagePlacement::OverOwner, true},
    {"ScreenCentre", ui::MessagePlacement::ScreenCentre, false},
};

class MessageBoxPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(MessageBoxPlacement, CentresTheBoxOverItsOwnerOrOnTheScreen)
{
    // An owner well away from the screen's middle, with room around it for the box.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog owner;
    owner.setGeometry(screen.x() + screen.width() / 2, screen.y() + screen.height() / 3, screen.width() / 3,
                      screen.height() / 3);
    owner.show();
    MessageBoxCatcher catcher;
    ui::showMessage(&owner, QStringLiteral("控件注册失败,通讯屏软件不能正常执行!"), QStringLiteral("注册控件"),
                    GetParam().placement);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const QPoint centre = catcher.seen().front().frame.center();
    const QPoint expected = GetParam().overOwner ? owner.frameGeometry().center() : screen.center();
    EXPECT_LE((centre - expected).manhattanLength(), 2) << centre.x() << "," << centre.y();
    EXPECT_EQ(catcher.seen().front().owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Placements, MessageBoxPlacement, testing::ValuesIn(kPlacementCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct SaveAnswerCase {
    const char* name;
    QMessageBox::StandardButton pressed;   // NoButton: Esc
    ui::SaveAnswer expected;
};

void PrintTo(const SaveAnswerCase& row, std::ostream* out) { *out << row.name; }

const SaveAnswerCase kSaveAnswerCases[] = {
    {"Save", QMessageBox::Save, ui::SaveAnswer::Save},
    {"DontSave", QMessageBox::Discard, ui::SaveAnswer::Discard},
    {"Cancel", QMessageBox::Cancel, ui::SaveAnswer::Cancel},
    {"Escape", QMessageBox::NoButton, ui::SaveAnswer::Cancel},
};

class AskToSave : public testing::TestWithParam<SaveAnswerCase> {};

TEST_P(AskToSave, OffersSaveDontSaveAndCancelAndAnswersWithTheButtonPressed)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    catcher.answerWith(GetParam().pressed);
    const ui::SaveAnswer answer = ui::askToSave(&owner, QStringLiteral("点阵已修改,是否保存?"), QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(answer, GetParam().expected);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(seen.text, QStringLiteral("点阵已修改,是否保存?"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    QStringList buttons = seen.buttonTexts;
    buttons.sort();
    QStringList expectedButtons{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
    expectedButtons.sort();
    EXPECT_EQ(buttons, expectedButtons);
    EXPECT_EQ(seen.defaultText, QStringLiteral("保存"));
    EXPECT_EQ(seen.owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskToSave, testing::ValuesIn(kSaveAnswerCases),
                         [](const auto& info) { return std::string(info.param.name); });
