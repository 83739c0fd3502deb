// ctlsetup for Windows: the Win32 face of the registrar, without Qt.
#include <windows.h>

#include "console_text.h"
#include "control_registration.h"
#include "registrar_dialog_win.h"
#include "system_error.h"

using namespace glyphfeed;

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The control is looked for beside this executable, whatever the command line says.
    Registration registration = registerControlIn(executableDirectory(), kControlFileName);
    if (!registration.failed())
        return 0;
    // For an installer that reads standard error; the box is for the user.
    writeText(stderr, failureReport(registration) + "\n");
    if (!showRegistrarFailure(registration))
        writeText(stderr, "ctlsetup：无法显示窗口：" + systemErrorText(static_cast<int>(::GetLastError())) + "\n");
    return kNotRegistered;
}
