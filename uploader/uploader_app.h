#pragma once

#include <QApplication>

// fontpush: runs the upload dialog and ends when it closes.
class UploaderApp : public QApplication {
public:
    UploaderApp(int& argc, char** argv);
    // Runs the dialog modally; returns the program's exit status.
    int run();
};
