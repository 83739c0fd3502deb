#include "message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace ui {
namespace {

class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement)
        : QMessageBox(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, owner), placement_(placement)
    {
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        // Sizes the box and centres it over its owner, before the window appears.
        QMessageBox::showEvent(event);
        if (placement_ != MessagePlacement::ScreenCentre || event->spontaneous())
            return;
        QRect frame = frameGeometry();
        frame.moveCenter(screen()->availableGeometry().center());
        move(frame.topLeft());
    }

private:
    MessagePlacement placement_;
};

}  // namespace

void showMessage(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement)
{
    PlacedMessageBox box(owner, text, caption, placement);
    // The OK button reads as it does on the Chinese desktops these tools were made for.
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    ok->setText(QStringLiteral("确定"));
    ok->setIcon(QIcon());
    box.exec();
}

}  // namespace ui
