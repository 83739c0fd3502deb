#include "glyph_editor_app.h"

#include "glyph_editor_dialog.h"

namespace glyphs {

GlyphEditorApp::GlyphEditorApp(int& argc, char** argv) : application_(argc, argv) {}

int GlyphEditorApp::run()
{
    GlyphEditorDialog dialog;
    dialog.exec();
    return 0;
}

}  // namespace glyphs
