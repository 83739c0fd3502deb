#pragma once

#include <QApplication>

namespace glyphfeed {

// ctlsetup: runs the registrar dialog and ends when it closes.
class RegistrarApp : public QApplication {
public:
    RegistrarApp(int& argc, char** argv);
    // Runs the dialog modally; returns the program's exit status.
    int run();
};

}  // namespace glyphfeed
