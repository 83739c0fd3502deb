/*
 * Sets up the application's icon, Qt's Chinese translation and desktop file name, then runs the
 * upload dialog on the library offered.
 */
#include "uploader_app.h"

#include "app_icon.h"
#include "font_library_chooser.h"
#include "qt_translation.h"
#include "upload_dialog.h"
#include "user_settings.h"

namespace glyphfeed {

UploaderApp::UploaderApp(int& argc, char** argv, std::optional<std::string> fontPath)
    : QApplication(argc, argv), fontPath_(std::move(fontPath))
{
    setWindowIcon(applicationIcon());
    installQtChineseTranslation(*this);
    // Lets the desktop match the window to fontpush.desktop and its icon.
    setDesktopFileName(QStringLiteral("fontpush"));
}

int UploaderApp::run()
{
    UploadDialog dialog(
        withLastLibraryFolder([this](std::string& folder) { return offeredFontLibrary(fontPath_, folder); })
            .value_or(kFontLibraryFileName));
    dialog.exec();
    return 0;
}

}  // namespace glyphfeed
