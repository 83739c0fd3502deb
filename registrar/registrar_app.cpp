#include "registrar_app.h"

#include "app_icon.h"
#include "qt_translation.h"
#include "control_registration.h"
#include "registrar_dialog.h"

RegistrarApp::RegistrarApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(ui::applicationIcon());
    ui::installQtChineseTranslation(*this);
}

int RegistrarApp::run()
{
    // The control is looked for beside this executable, whatever the command line says.
    RegistrarDialog dialog(registrar::executableDirectory());
    dialog.exec();
    // An installer that runs ctlsetup learns from the status whether the control is usable.
    return dialog.registered() ? 0 : 1;
}
