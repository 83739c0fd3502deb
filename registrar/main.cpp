#include "ctlsetup_options.h"
#include "registrar_app.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = answerCtlsetupOptions(argc, argv))
        return *status;
    RegistrarApp app(argc, argv);
    return app.run();
}
