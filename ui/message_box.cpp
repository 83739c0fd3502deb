#include "message_box.h"

#include <QAbstractButton>
#include <QMessageBox>

namespace ui {

void showMessage(QWidget* owner, const QString& text, const QString& caption)
{
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner);
    // The OK button reads as it does on the Chinese desktops these tools were made for.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("确定"));
    ok->setIcon(QIcon());
    box.exec();
}

}  // namespace ui
