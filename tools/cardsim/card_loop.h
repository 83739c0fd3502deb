#pragma once

#include "card_options.h"

// Opens the line and runs the card until a stop signal (SIGTERM, SIGINT, SIGHUP) or its own hang-up.
// Returns the program's exit status.
int runCard(const CardOptions& options);
