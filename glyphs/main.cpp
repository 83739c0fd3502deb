/*
 * Runs glyphpad: it reads the command line, then builds the Qt application with only the Qt
 * options and the chosen library, and runs it.
 */
#include "glyph_editor_app.h"
#include "glyphpad_options.h"
#include "no_display.h"
#include "qt_options.h"

using namespace glyphfeed;

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    const GlyphpadCommandLine commandLine = readGlyphpadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    ArgumentVector qtArguments(argv[0], commandLine.qtOptions);
    // The no-display handler is created before the application and told started() once the
    // application exists.
    NoDisplayExit noDisplay("glyphpad", "", qtTargetOf(commandLine.qtOptions));
    GlyphEditorApp app(qtArguments.count(), qtArguments.words(), commandLine.library);
    noDisplay.started();
    return app.run();
}
