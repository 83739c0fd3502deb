#include "uploader_app.h"

#include "app_icon.h"
#include "upload_dialog.h"

UploaderApp::UploaderApp(int& argc, char** argv) : QApplication(argc, argv)
{
    setWindowIcon(ui::applicationIcon());
    // Lets the desktop match the window to fontpush.desktop and its icon.
    setDesktopFileName(QStringLiteral("fontpush"));
}

int UploaderApp::run()
{
    UploadDialog dialog;
    dialog.exec();
    return 0;
}
