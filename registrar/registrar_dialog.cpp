#include "registrar_dialog.h"

#include <QMetaObject>

#include "app_icon.h"
#include "failure_report.h"
#include "message_box.h"

namespace glyphfeed {

namespace {

const DialogTemplate kRegistrarDialog{"", 1, 1, DialogFrame::CaptionlessPopup, {}};

}  // namespace

RegistrarDialog::RegistrarDialog(Result<std::string, int> controlDirectory, QWidget* parent)
    : TemplateDialog(kRegistrarDialog, parent), controlDirectory_(std::move(controlDirectory))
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
    registerControl(kControlFileName);
    // Posted rather than called, so the dialog ends from its event loop once initialisation is over.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

void RegistrarDialog::registerControl(const char* fileName)
{
    registration_ = registerControlIn(controlDirectory_, fileName);
    if (registration_->failed()) {
        // The dialog is one unit at the screen's corner: centred over it, the box would stand there too.
        reportFailure(this, QStringLiteral("控件注册失败,通讯屏软件不能正常执行!"),
                      QString::fromStdString(failureDetail(*registration_)), QStringLiteral("注册控件"),
                      failureReport(*registration_), MessagePlacement::ScreenCentre);
    }
    unloadIfEntryFailed(*registration_);
}

bool RegistrarDialog::registered() const { return registration_ && !registration_->failed(); }

}  // namespace glyphfeed
