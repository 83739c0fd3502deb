#pragma once

#include "dialog_template.h"

namespace glyphfeed {

// ctlsetup's only window, opened when registering failed: one unit, captionless, near the screen's
// corner, without controls. It shows the failure in a box with these texts.
extern const DialogTemplate kRegistrarDialog;

inline constexpr char kRegistrationFailedText[] = "控件注册失败,通讯屏软件不能正常执行!";
inline constexpr char kRegistrarCaption[] = "注册控件";

}  // namespace glyphfeed
