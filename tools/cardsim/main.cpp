#include "card_loop.h"
#include "card_options.h"
#include "command_line.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    CardOptions options;
    std::string message;
    switch (parseOptions(argc, argv, options, message)) {
    case ParseResult::Help:
        std::fputs(usageText(), stdout);
        return 0;
    case ParseResult::Version:
        std::fputs(cli::versionText("cardsim").c_str(), stdout);
        return 0;
    case ParseResult::Error:
        std::fprintf(stderr, "cardsim: %s\n%s", message.c_str(), usageText());
        return 2;
    case ParseResult::Run:
        break;
    }
    return runCard(options);
}
