/*
 * Gives the upload dialog's settings, send and exit buttons fixed control identifiers, and
 * declares the template that describes the dialog.
 */
#pragma once

#include "dialog_template.h"

namespace glyphfeed {

// fontpush's main window.
struct UploadDialogControls {
    static constexpr int kSettingsButton = 1000;
    static constexpr int kSendButton = 1001;
    static constexpr int kExitButton = 1002;
};

extern const DialogTemplate kUploadDialogTemplate;

}  // namespace glyphfeed
