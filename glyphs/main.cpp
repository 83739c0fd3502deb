#include "glyph_editor_app.h"
#include "glyphpad_options.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    const glyphs::GlyphpadCommandLine commandLine = glyphs::readGlyphpadCommandLine(argc, argv);
    if (commandLine.exitStatus)
        return *commandLine.exitStatus;
    glyphs::GlyphEditorApp app(argc, argv, commandLine.library);
    return app.run();
}
