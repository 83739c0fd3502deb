#include <QDialog>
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
