/*
 * Defines a one-unit captionless dialog with no controls, one unit from the screen's corner.
 */
#include "registrar_dialog_table.h"

namespace glyphfeed {

const DialogTemplate kRegistrarDialog{"", 1, 1, DialogFrame::CaptionlessPopup, {}, DialogPosition{1, 1}};

}  // namespace glyphfeed
