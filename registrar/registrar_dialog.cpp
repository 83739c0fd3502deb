#include "registrar_dialog.h"

#include <QMetaObject>

#include "app_icon.h"
#include "message_box.h"
#include "registrar_dialog_table.h"

namespace glyphfeed {

RegistrarDialog::RegistrarDialog(Registration failed, QWidget* parent)
    : TemplateDialog(kRegistrarDialog, parent), registration_(std::move(failed))
{
    move(units().toPixelsX(kRegistrarDialog.position->x), units().toPixelsY(kRegistrarDialog.position->y));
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
    showMessageWithReason(this, QString::fromUtf8(kRegistrationFailedText),
                          QString::fromStdString(failureDetail(registration_)), QString::fromUtf8(kRegistrarCaption),
                          MessagePlacement::ScreenCentre);
    unloadIfEntryFailed(registration_);
    // Posted rather than called, so the dialog ends from its event loop once initialisation is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

}  // namespace glyphfeed
