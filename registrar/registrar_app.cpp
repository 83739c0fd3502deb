#include "registrar_app.h"

#include "app_icon.h"
#include "qt_translation.h"
#include "control_registration.h"
#include "registrar_dialog.h"

namespace glyphfeed {

RegistrarApp::RegistrarApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(applicationIcon());
    installQtChineseTranslation(*this);
}

int RegistrarApp::run()
{
    // The control is looked for beside this executable, whatever the command line says.
    RegistrarDialog dialog(executableDirectory());
    dialog.exec();
    // An installer that runs ctlsetup learns from the status whether the control is usable.
    return dialog.registered() ? 0 : 1;
}

}  // namespace glyphfeed
