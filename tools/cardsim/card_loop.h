#pragma once

#include "card_options.h"

namespace glyphfeed {

// Opens the line and runs the card until a stop signal (SIGTERM, SIGINT, SIGHUP) or its own hang-up.
// Returns the program's exit status: 0 when stopped, 1 on a failure of the system, 2 when the
// link's path holds something else than an earlier link to a pseudo-terminal.
int runCard(const CardOptions& options);

}  // namespace glyphfeed
