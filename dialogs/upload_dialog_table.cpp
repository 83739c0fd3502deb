/*
 * Lays out the upload window as three buttons of one size, for settings, sending and exit.
 */
#include "upload_dialog_table.h"

namespace glyphfeed {

// The buttons share x 34 and stand 26 dialog units apart, from y 17 to 69.
const DialogTemplate kUploadDialogTemplate{
    "汉字库上载程序", 110, 103, DialogFrame::Captioned,
    {
        {UploadDialogControls::kSettingsButton, ControlKind::PushButton, "设置...", 34, 17, 40, 14},
        {UploadDialogControls::kSendButton, ControlKind::PushButton, "发送", 34, 43, 40, 14},
        {UploadDialogControls::kExitButton, ControlKind::PushButton, "退出", 34, 69, 40, 14},
    }};

}  // namespace glyphfeed
