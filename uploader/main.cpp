#include "uploader_app.h"

int main(int argc, char** argv)
{
    UploaderApp app(argc, argv);
    return app.run();
}
