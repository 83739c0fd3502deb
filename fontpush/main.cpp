/*
 * Starts fontpush. Commands that need no window are answered or run first, and each one that
 * yields a status ends the program with it. Only after that is the Qt application built from the
 * Qt options and the given file.
 */
#include "fontpush_cli.h"
#include "fontpush_options.h"
#include "no_display.h"
#include "qt_options.h"
#include "uploader_app.h"
#include "user_stored_settings.h"

using namespace glyphfeed;

int main(int argc, char** argv)
{
    // Before the application: the command line, --upload included, needs no screen.
    const FontpushCommand command = parseFontpushCommand(argc, argv);
    if (const auto status = answerFontpushCommand(command))
        return *status;
    if (const auto status = runWithoutWindow(command, userStoredSettings()))
        return *status;
    ArgumentVector qtArguments(argv[0], command.qtOptions);
    NoDisplayExit noDisplay("fontpush", "; 不开窗口发送字库请用 fontpush --upload",
                            qtTargetOf(command.qtOptions));
    UploaderApp app(qtArguments.count(), qtArguments.words(), command.file);
    noDisplay.started();
    return app.run();
}
