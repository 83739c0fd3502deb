#include "registrar_dialog.h"

#include <QMetaObject>

#include "app_icon.h"
#include "failure_report.h"
#include "message_box.h"
#include "registrar_dialog_table.h"

namespace glyphfeed {

RegistrarDialog::RegistrarDialog(std::string controlDirectory, QWidget* parent)
    : TemplateDialog(kRegistrarDialog, parent), model_(std::move(controlDirectory))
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
    registerControl(kControlFileName);
    // Posted rather than called, so the dialog ends from its event loop once initialisation is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void RegistrarDialog::registerControl(const char* fileName)
{
    if (const std::optional<RegistrarMessage> failure = model_.registerControl(fileName)) {
        // The dialog is one unit at the screen's corner: centred over it, the box would stand there too.
        reportFailure(this, QString::fromStdString(failure->text), QString::fromStdString(failure->reason),
                      QString::fromUtf8(kRegistrarCaption), failure->standardError, MessagePlacement::ScreenCentre);
    }
    model_.failureShown();
}

}  // namespace glyphfeed
