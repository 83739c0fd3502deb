#pragma once

#include <QApplication>

// ctlsetup's application: runs the registrar dialog once and ends when it closes.
class RegistrarApp {
public:
    RegistrarApp(int& argc, char** argv);

    int run();

private:
    QApplication application_;
};
