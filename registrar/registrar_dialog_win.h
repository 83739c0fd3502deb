#pragma once

#include "registrar_model.h"

namespace glyphfeed {

// ctlsetup's window on Windows, the Win32 face of RegistrarModel: the table's one-unit captionless
// dialog, which registers the control once it is shown, shows the failure's box if any, and closes
// itself. False when the window could not be shown, and so nothing was registered.
bool runRegistrarDialog(RegistrarModel& model);

}  // namespace glyphfeed
