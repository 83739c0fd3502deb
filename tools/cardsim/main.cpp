/*
 * Parses the options. If answer returns a status, the program exits with it; otherwise it runs the
 * card.
 */
#include "card_loop.h"
#include "card_options.h"

using namespace glyphfeed;

int main(int argc, char** argv)
{
    const CardCommandLine commandLine = parseCardOptions(argc, argv);
    if (const auto status = answer(commandLine.parsed, cardsimProgram()))
        return *status;
    return runCard(commandLine.options);
}
