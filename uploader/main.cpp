#include "fontpush_options.h"
#include "uploader_app.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = answerFontpushOptions(argc, argv))
        return *status;
    UploaderApp app(argc, argv);
    return app.run();
}
