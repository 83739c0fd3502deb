#include "ctlsetup_options.h"
#include "no_display.h"
#include "qt_options.h"
#include "registrar_app.h"

using namespace glyphfeed;

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = answerCtlsetupOptions(argc, argv))
        return *status;
    NoDisplayExit noDisplay("ctlsetup", "", qtPlatformOf({argv + 1, argv + argc}));
    RegistrarApp app(argc, argv);
    noDisplay.started();
    return app.run();
}
