#pragma once

#include <QApplication>

#include "control_registration.h"

namespace glyphfeed {

// ctlsetup's window, opened only when registering the control failed.
class RegistrarApp : public QApplication {
public:
    RegistrarApp(int& argc, char** argv);
    // Shows why `failed` was not registered in the registrar dialog, run modally; returns when it
    // closes.
    void showFailure(Registration failed);
};

}  // namespace glyphfeed
