#include "glyph_editor_app.h"
#include "glyphpad_options.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = glyphs::answerGlyphpadOptions(argc, argv))
        return *status;
    glyphs::GlyphEditorApp app(argc, argv);
    return app.run();
}
