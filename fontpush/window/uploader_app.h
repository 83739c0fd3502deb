#pragma once

#include <QApplication>
#include <optional>
#include <string>

namespace glyphfeed {

// fontpush: runs the upload dialog and ends when it closes.
class UploaderApp : public QApplication {
public:
    // `fontPath`: the font library named on the command line, if any.
    UploaderApp(int& argc, char** argv, std::optional<std::string> fontPath = std::nullopt);
    // Runs the dialog modally; returns the program's exit status.
    int run();

private:
    std::optional<std::string> fontPath_;
};

}  // namespace glyphfeed
