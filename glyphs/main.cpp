#include "glyph_editor_app.h"

int main(int argc, char** argv)
{
    glyphs::GlyphEditorApp app(argc, argv);
    return app.run();
}
