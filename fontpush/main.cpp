#include "fontpush_cli.h"
#include "fontpush_options.h"
#include "uploader_app.h"

int main(int argc, char** argv)
{
    // Before the application: the command line, --upload included, needs no screen.
    const FontpushCommand command = parseFontpushCommand(argc, argv);
    if (const auto status = answerFontpushCommand(command))
        return *status;
    if (const auto status = runWithoutWindow(command))
        return *status;
    UploaderApp app(argc, argv, command.file);
    return app.run();
}
