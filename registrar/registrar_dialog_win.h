#pragma once

#include "control_registration.h"

namespace glyphfeed {

// ctlsetup's window on Windows, opened when registering failed: the table's one-unit captionless
// dialog, which shows the failure in a box once it is up and then closes itself. A control whose entry
// failed is unloaded after the box. False when the window could not be shown.
bool showRegistrarFailure(Registration& failed);

}  // namespace glyphfeed
