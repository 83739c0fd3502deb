#include "command_line.h"
#include "fontpush_options.h"
#include "uploader_app.h"

int main(int argc, char** argv)
{
    // Before the application: --help and --version need no screen.
    if (const auto status = answerFontpushOptions(argc, argv))
        return *status;
    const std::vector<std::string> files = cli::arguments(argc, argv, cli::OptionSyntax::Dashes);
    UploaderApp app(argc, argv, files.empty() ? std::nullopt : std::optional(files.front()));
    return app.run();
}
