// ctlsetup for Windows: the Win32 face of the registrar, without Qt.
#include <windows.h>

#include "console_text.h"
#include "registrar_dialog_win.h"
#include "system_error.h"

using namespace glyphfeed;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The control is looked for beside this executable, whatever the command line says.
    RegistrarModel model(executableDirectory());
    if (!runRegistrarDialog(model)) {
        writeText(stderr, "ctlsetup：无法显示窗口：" + systemErrorText(static_cast<int>(::GetLastError())) + "\n");
        return 1;
    }
    // An installer that runs ctlsetup learns from the status whether the control is usable.
    return model.registered() ? 0 : 1;
}
