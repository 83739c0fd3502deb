#include "glyph_editor_app.h"

#include "app_icon.h"
#include "qt_translation.h"
#include "font_library_chooser.h"
#include "glyph_editor_dialog.h"
#include "user_settings.h"

namespace glyphfeed {

GlyphEditorApp::GlyphEditorApp(int& argc, char** argv, std::optional<std::string> library)
    : QApplication(argc, argv), library_(std::move(library))
{
    setWindowIcon(applicationIcon());
    installQtChineseTranslation(*this);
    // Lets the desktop match the window to glyphpad.desktop and its icon.
    setDesktopFileName(QStringLiteral("glyphpad"));
}

int GlyphEditorApp::run()
{
    // A cancelled chooser leaves a window without a library, which says how to open one.
    GlyphEditorDialog dialog(
        withLastLibraryFolder([this](std::string& folder) { return offeredFontLibrary(library_, folder); }));
    dialog.exec();
    return 0;
}

}  // namespace glyphfeed
