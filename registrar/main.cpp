#include "registrar_app.h"

int main(int argc, char** argv)
{
    RegistrarApp app(argc, argv);
    return app.run();
}
