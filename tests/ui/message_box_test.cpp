/*
 * Checks the program's message boxes: plain messages, messages with a reason beneath, questions
 * about saving and going on, and a ReadyMessageBox reused across showings. A MessageBoxCatcher set
 * up before each call records what each box showed, such as caption, texts, icon, buttons, default
 * button, owner and frame. It answers the box by button or key, so the modal calls return without
 * a user. Table rows cover placement, answers and caption width. The last test instead drives a
 * live box with a timer and key presses to check its zoom keys and the zoom stored in the user
 * settings.
 */
#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "dialog_font.h"
#include "message_box.h"
#include "message_box_catcher.h"
#include "table_rows.h"
#include "upload_test_support.h"
#include "user_settings.h"

namespace glyphfeed {

TEST(MessageBox, IsModalOwnedCaptionedWithOnlyAnOkButtonAndNoIcon)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    showMessage(&owner, QStringLiteral("汉字库发送成功!"), QStringLiteral("发送字库"));
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("发送字库"));
    EXPECT_EQ(seen.text, QStringLiteral("汉字库发送成功!"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    // Exactly Ok, with no other standard button.
    EXPECT_EQ(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The button's text is checked too, as the label the user sees.
    EXPECT_EQ(seen.okText, QStringLiteral("确定"));
    EXPECT_EQ(seen.owner, &owner);
}

TEST(MessageBox, AReasonStandsBeneathTheMainText)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    showMessageWithReason(&owner, QStringLiteral("无法使用汉字库文件 /media/usb/hz16.lib"),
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

TEST(MessageBox, AReasonWiderThanTheMainTextIsNotSqueezedUnderIt)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    const QString reason = QStringLiteral("第 1 块 (共 511 块): 5 次尝试都没有应答; 请检查连线");
    showMessageWithReason(&owner, QStringLiteral("汉字库发送失败!"), reason, QStringLiteral("发送字库"));
    ASSERT_EQ(catcher.seen().size(), 1u);
    // The box must be wider than the reason's advance in the owner's font, so a one-line reason is
    // not wrapped under the shorter main text.
    EXPECT_GT(catcher.seen().front().frame.width(), owner.fontMetrics().horizontalAdvance(reason))
        << "a reason of one short line stays on one line";
}

// A box built ahead and shown again and again looks each time as one made for that message: a
// reason of an earlier showing does not stay beneath a later text without one.
TEST(MessageBox, AReadyBoxShowsEachMessageAsAFreshBoxWould)
{
    QDialog owner;
    // Built before the owner shows and reused for two messages; the third box, made fresh, is the
    // reference.
    ReadyMessageBox ready(&owner, QStringLiteral("发送字库"));
    owner.show();
    MessageBoxCatcher catcher;
    ready.show(QStringLiteral("汉字库发送失败!"), QStringLiteral("第 1 块 (共 511 块): 5 次尝试都没有应答"));
    // An empty reason must clear the one left by the first showing.
    ready.show(QStringLiteral("汉字库发送成功!"), QString());
    showMessage(&owner, QStringLiteral("汉字库发送成功!"), QStringLiteral("发送字库"));
    ASSERT_EQ(catcher.seen().size(), 3u);
    const MessageBoxCatcher::Seen& failed = catcher.seen()[0];
    EXPECT_EQ(failed.text, QStringLiteral("汉字库发送失败!"));
    EXPECT_EQ(failed.informativeText, QStringLiteral("第 1 块 (共 511 块): 5 次尝试都没有应答"));
    const MessageBoxCatcher::Seen& ready2 = catcher.seen()[1];
    const MessageBoxCatcher::Seen& fresh = catcher.seen()[2];
    EXPECT_EQ(ready2.text, fresh.text);
    EXPECT_EQ(ready2.informativeText, QString());
    EXPECT_EQ(ready2.caption, fresh.caption);
    EXPECT_EQ(ready2.icon, QMessageBox::NoIcon);
    EXPECT_EQ(ready2.buttonTexts, fresh.buttonTexts);
    EXPECT_EQ(ready2.owner, &owner);
    // Same size and centre as the fresh box, so nothing of the longer first message stays in the
    // layout.
    EXPECT_EQ(ready2.frame.size(), fresh.frame.size());
    EXPECT_EQ(ready2.frame.center(), fresh.frame.center());
}

struct PlacementCase {
    const char* name;
    MessagePlacement placement;
    bool overOwner;   // centred over the owner, else on the screen
};

const PlacementCase kPlacementCases[] = {
    {"OverOwner", MessagePlacement::OverOwner, true},
    {"ScreenCentre", MessagePlacement::ScreenCentre, false},
};

class MessageBoxPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(MessageBoxPlacement, CentresTheBoxOverItsOwnerOrOnTheScreen)
{
    // An owner well away from the screen's middle, with room around it for the box.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QDialog owner;
    // The owner spans from the screen's middle to five sixths of its width, so its centre lies
    // right of the screen's; on a 1920-wide screen, x 1280 against 960.
    owner.setGeometry(screen.x() + screen.width() / 2, screen.y() + screen.height() / 3, screen.width() / 3,
                      screen.height() / 3);
    owner.show();
    MessageBoxCatcher catcher;
    showMessage(&owner, QStringLiteral("控件注册失败,通讯屏软件不能正常执行!"), QStringLiteral("注册控件"),
                GetParam().placement);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const QPoint centre = catcher.seen().front().frame.center();
    const QPoint expected = GetParam().overOwner ? owner.frameGeometry().center() : screen.center();
    // Allows two pixels of rounding, summed over x and y.
    EXPECT_LE((centre - expected).manhattanLength(), 2) << centre.x() << "," << centre.y();
    EXPECT_EQ(catcher.seen().front().owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Placements, MessageBoxPlacement, testing::ValuesIn(kPlacementCases), RowName());

struct SaveAnswerCase {
    const char* name;
    QMessageBox::StandardButton pressed;   // NoButton: Esc
    SaveAnswer expected;
};

// Escape counts as Cancel.
const SaveAnswerCase kSaveAnswerCases[] = {
    {"Save", QMessageBox::Save, SaveAnswer::Save},
    {"DontSave", QMessageBox::Discard, SaveAnswer::Discard},
    {"Cancel", QMessageBox::Cancel, SaveAnswer::Cancel},
    {"Escape", QMessageBox::NoButton, SaveAnswer::Cancel},
};

class AskToSave : public testing::TestWithParam<SaveAnswerCase> {};

TEST_P(AskToSave, OffersSaveDontSaveAndCancelAndAnswersWithTheButtonPressed)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    catcher.answerWith(GetParam().pressed);
    const SaveAnswer answer = askToSave(&owner, QStringLiteral("点阵已修改,是否保存?"), QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(answer, GetParam().expected);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("修改汉字点阵"));
    EXPECT_EQ(seen.text, QStringLiteral("点阵已修改,是否保存?"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    QStringList buttons = seen.buttonTexts;
    // Both lists are sorted, so the check does not depend on button order.
    buttons.sort();
    QStringList expectedButtons{QStringLiteral("保存"), QStringLiteral("不保存"), QStringLiteral("取消")};
    expectedButtons.sort();
    EXPECT_EQ(buttons, expectedButtons);
    EXPECT_EQ(seen.defaultText, QStringLiteral("保存"));
    EXPECT_EQ(seen.owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskToSave, testing::ValuesIn(kSaveAnswerCases), RowName());

struct GoOnCase {
    const char* name;
    QMessageBox::StandardButton pressed;  // NoButton: the key below
    Qt::Key key;
    bool expected;
};

// Enter presses the default No, and Escape also gives false, so only an explicit Yes goes on.
const GoOnCase kGoOnCases[] = {
    {"Yes", QMessageBox::Yes, Qt::Key_unknown, true},
    {"No", QMessageBox::No, Qt::Key_unknown, false},
    {"Enter", QMessageBox::NoButton, Qt::Key_Return, false},
    {"Escape", QMessageBox::NoButton, Qt::Key_Escape, false},
};

class AskToGoOn : public testing::TestWithParam<GoOnCase> {};

TEST_P(AskToGoOn, GoesOnOnlyForYesWhichIsNotTheDefault)
{
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    if (GetParam().pressed != QMessageBox::NoButton)
        catcher.answerWith(GetParam().pressed);
    else
        catcher.answerWithKey(GetParam().key);
    EXPECT_EQ(askToGoOn(&owner, QStringLiteral("仍要发送吗?"), QStringLiteral("发送字库")), GetParam().expected);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const MessageBoxCatcher::Seen& seen = catcher.seen().front();
    EXPECT_EQ(seen.caption, QStringLiteral("发送字库"));
    EXPECT_EQ(seen.text, QStringLiteral("仍要发送吗?"));
    EXPECT_EQ(seen.icon, QMessageBox::NoIcon);
    QStringList buttons = seen.buttonTexts;
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("否"), QStringLiteral("是")}));
    EXPECT_EQ(seen.defaultText, QStringLiteral("否"));
    EXPECT_EQ(seen.owner, &owner);
}

INSTANTIATE_TEST_SUITE_P(Answers, AskToGoOn, testing::ValuesIn(kGoOnCases), RowName());

// Each kind of box, with a caption much wider than its text.
struct CaptionCase {
    // show takes the owner and caption, so each row opens a different kind of box with the same
    // long caption.
    const char* name;
    std::function<void(QWidget* owner, const QString& caption)> show;
};

const CaptionCase kCaptionCases[] = {
    {"Message", [](QWidget* owner, const QString& caption) { showMessage(owner, QStringLiteral("好"), caption); }},
    {"MessageOnTheScreen",
     [](QWidget* owner, const QString& caption) {
         showMessage(owner, QStringLiteral("好"), caption, MessagePlacement::ScreenCentre);
     }},
    {"MessageWithReason",
     [](QWidget* owner, const QString& caption) {
         showMessageWithReason(owner, QStringLiteral("好"), QStringLiteral("因"), caption);
     }},
    {"SaveQuestion", [](QWidget* owner, const QString& caption) { askToSave(owner, QStringLiteral("存?"), caption); }},
    {"GoOnQuestion", [](QWidget* owner, const QString& caption) { askToGoOn(owner, QStringLiteral("发?"), caption); }},
};

class MessageBoxCaption : public testing::TestWithParam<CaptionCase> {};

// A title bar centres its caption, with the window's icon and up to three buttons beside it.
TEST_P(MessageBoxCaption, FitsInTheTitleBarCentredBetweenThreeButtonsOnEachSide)
{
    const QString caption = QStringLiteral("汉字库上载程序的一个相当长的标题");
    QDialog owner;
    owner.show();
    MessageBoxCatcher catcher;
    GetParam().show(&owner, caption);
    ASSERT_EQ(catcher.seen().size(), 1u);
    const int titleBarItem = owner.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    // The caption's advance in the dialog font plus six title-bar heights, three on each side; for
    // example, a 200-pixel caption with 24-pixel items needs 344.
    const int needed = QFontMetrics(dialogFont()).horizontalAdvance(caption) + 6 * titleBarItem;
    EXPECT_GE(catcher.seen().front().frame.width(), needed);
}

INSTANTIATE_TEST_SUITE_P(Boxes, MessageBoxCaption, testing::ValuesIn(kCaptionCases), RowName());

}  // namespace glyphfeed

namespace glyphfeed {

namespace {

// The size of a font, in whichever unit it was given.
double fontSize(const QFont& font) { return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF(); }

}  // namespace

TEST(MessageBox, OpensAtTheRememberedZoomAndItsKeysChangeAndRememberIt)
{
    const IsolatedSettings settings;
    // Zoom 2 is stored before the box opens, so the box should open at twice the application's
    // font size.
    ASSERT_TRUE(storeSettings(zoomChange(2)));
    QDialog owner;
    owner.show();
    // What the box shows before and after each key, read while it waits for the user.
    std::vector<double> fontSizes;
    std::vector<QSize> boxSizes;
    QTimer user;
    // showMessageWithReason blocks until its box closes, so the timer, firing every 5 ms, acts as
    // the user once a visible modal QMessageBox exists, then stops itself.
    QObject::connect(&user, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        user.stop();
        // Makes the box active so the key sequences reach it.
        QApplication::setActiveWindow(box);
        const auto look = [&] {
            fontSizes.push_back(fontSize(box->font()));
            boxSizes.push_back(box->size());
        };
        look();
        // Ctrl+0 takes the zoom back to 1 and Ctrl+= raises it to 2; the font and size are read
        // after each key.
        QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_0));
        look();
        QTest::keySequence(box, QKeySequence(Qt::CTRL | Qt::Key_Equal));
        look();
        // Accepting closes the box, which lets showMessageWithReason return.
        box->accept();
    });
    user.start(5);
    // Text wider than the caption, so that the box's width follows it.
    showMessageWithReason(&owner, QStringLiteral("控件注册失败,通讯屏软件不能正常执行!"),
                          QStringLiteral("/opt/glyphfeed/bin/TaviqCommQ8.ocx: 没有那个文件或目录"),
                          QStringLiteral("注册控件"));

    // The application's own font size, in whichever unit it was given; for example, 9 gives
    // expected sizes of 18, 9 and 18.
    const double own = fontSize(QApplication::font());
    ASSERT_EQ(fontSizes.size(), 3u);
    EXPECT_EQ(fontSizes, (std::vector<double>{own * 2, own, own * 2}));
    // At zoom 1 the box must be smaller in both directions, and back at zoom 2 exactly its first
    // size.
    EXPECT_GT(boxSizes[0].width(), boxSizes[1].width());
    EXPECT_GT(boxSizes[0].height(), boxSizes[1].height());
    EXPECT_EQ(boxSizes[2], boxSizes[0]);
    // The last zoom reached, 2, is what the settings must hold.
    EXPECT_EQ(readUserSettings().zoom, 2);
}

}  // namespace glyphfeed
