#pragma once

#include "dialog_template.h"

namespace glyphfeed {

// ctlsetup's only window: one unit, captionless, near the screen's corner, without controls.
extern const DialogTemplate kRegistrarDialog;

}  // namespace glyphfeed
