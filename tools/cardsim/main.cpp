#include "card_loop.h"
#include "card_options.h"

int main(int argc, char** argv)
{
    const CardCommandLine commandLine = parseCardOptions(argc, argv);
    if (const auto status = cli::answer(commandLine.parsed, cardsimProgram()))
        return *status;
    return runCard(commandLine.options);
}
