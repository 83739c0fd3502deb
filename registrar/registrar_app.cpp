/*
 * A QApplication that sets the icon and Chinese translation before any window, then shows a failed
 * registration in a modal dialog that takes ownership of it.
 */
#include "registrar_app.h"

#include "app_icon.h"
#include "qt_translation.h"
#include "registrar_dialog.h"

namespace glyphfeed {

RegistrarApp::RegistrarApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(applicationIcon());
    installQtChineseTranslation(*this);
}

void RegistrarApp::showFailure(Registration failed)
{
    RegistrarDialog dialog(std::move(failed));
    dialog.exec();
}

}  // namespace glyphfeed
