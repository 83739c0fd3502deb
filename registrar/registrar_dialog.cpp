#include "registrar_dialog.h"

#include <QMetaObject>

#include "app_icon.h"
#include "message_box.h"

namespace glyphfeed {

namespace {

const DialogTemplate kRegistrarDialog{"", 1, 1, DialogFrame::CaptionlessPopup, {}};

}  // namespace

RegistrarDialog::RegistrarDialog(Registration failed, QWidget* parent)
    : TemplateDialog(kRegistrarDialog, parent), registration_(std::move(failed))
{
    move(units().toPixelsX(1), units().toPixelsY(1));
    setWindowIcon(applicationIcon());
}

void RegistrarDialog::showEvent(QShowEvent* event)
{
    TemplateDialog::showEvent(event);
    if (initialised_)
        return;
    initialised_ = true;
    // Initialisation runs from the dialog's own event loop, so that a message box has a shown owner.
    QMetaObject::invokeMethod(this, &RegistrarDialog::initialise, Qt::QueuedConnection);
}

void RegistrarDialog::initialise()
{
    // The dialog is one unit at the screen's corner: centred over it, the box would stand there too.
    showMessageWithReason(this, QStringLiteral("控件注册失败,通讯屏软件不能正常执行!"),
                          QString::fromStdString(failureDetail(registration_)), QStringLiteral("注册控件"),
                          MessagePlacement::ScreenCentre);
    unloadIfEntryFailed(registration_);
    // Posted rather than called, so the dialog ends from its event loop once initialisation is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace glyphfeed
