#include "message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>

namespace ui {
namespace {

class PlacedMessageBox : public QMessageBox {
public:
    PlacedMessageBox(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement,
                     QMessageBox::StandardButtons buttons = QMessageBox::Ok)
        : QMessageBox(QMessageBox::NoIcon, caption, text, buttons, owner), placement_(placement)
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

// The buttons read as they do on the Chinese desktops these tools were made for.
void labelButton(QMessageBox& box, QMessageBox::StandardButton which, const char* text)
{
    QAbstractButton* button = box.button(which);
    button->setText(QString::fromUtf8(text));
    button->setIcon(QIcon());
}

}  // namespace

void showMessage(QWidget* owner, const QString& text, const QString& caption, MessagePlacement placement)
{
    PlacedMessageBox box(owner, text, caption, placement);
    labelButton(box, QMessageBox::Ok, "确定");
    box.exec();
}

void showMessageWithReason(QWidget* owner, const QString& text, const QString& reason, const QString& caption)
{
    PlacedMessageBox box(owner, text, caption, MessagePlacement::OverOwner);
    box.setInformativeText(reason);
    labelButton(box, QMessageBox::Ok, "确定");
    box.exec();
}

SaveAnswer askToSave(QWidget* owner, const QString& text, const QString& caption)
{
    PlacedMessageBox box(owner, text, caption, MessagePlacement::OverOwner,
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
    labelButton(box, QMessageBox::Save, "保存");
    labelButton(box, QMessageBox::Discard, "不保存");
    labelButton(box, QMessageBox::Cancel, "取消");
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveAnswer::Save;
    case QMessageBox::Discard:
        return SaveAnswer::Discard;
    default:
        return SaveAnswer::Cancel;
    }
}

}  // namespace ui
