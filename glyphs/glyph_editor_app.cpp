#include "glyph_editor_app.h"

#include "app_icon.h"
#include "glyph_editor_dialog.h"

namespace glyphs {

GlyphEditorApp::GlyphEditorApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(ui::applicationIcon());
    // Lets the desktop match the window to glyphpad.desktop and its icon.
    setDesktopFileName(QStringLiteral("glyphpad"));
}

int GlyphEditorApp::run()
{
    GlyphEditorDialog dialog;
    dialog.exec();
    return 0;
}

}  // namespace glyphs
