#include "control_registration.h"
#include "ctlsetup_options.h"
#include "failure_report.h"
#include "no_display.h"
#include "registrar_app.h"

using namespace glyphfeed;

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = answerCtlsetupOptions(argc, argv))
        return *status;
    // Registering needs no screen either: over ssh or from an installer's script a success shows
    // nothing anyway. The control is looked for beside this executable, whatever the command line says.
    Registration registration = registerControlIn(executableDirectory(), kControlFileName);
    if (!registration.failed())
        return 0;
    // Where no window can open, this line and the status are the whole report.
    reportOnStandardError(failureReport(registration));
    NoDisplayExit noDisplay(kNotRegistered);
    RegistrarApp app(argc, argv);
    noDisplay.started();
    app.showFailure(std::move(registration));
    return kNotRegistered;
}
