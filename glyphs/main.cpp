#include "glyph_editor_app.h"
#include "glyphpad_options.h"
#include "no_display.h"
#include "qt_options.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    const glyphs::GlyphpadCommandLine commandLine = glyphs::readGlyphpadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    cli::ArgumentVector qtArguments(argv[0], commandLine.qtOptions);
    ui::NoDisplayExit noDisplay("glyphpad", "", cli::qtPlatformOf(commandLine.qtOptions));
    glyphs::GlyphEditorApp app(qtArguments.count(), qtArguments.words(), commandLine.library);
    noDisplay.started();
    return app.run();
}
