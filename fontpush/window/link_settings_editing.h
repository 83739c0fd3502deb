#pragma once

#include <vector>

#include "serial_devices.h"

class QWidget;

namespace glyphfeed {

// "设置...": the stored link settings and port map shown in the settings dialog over `owner`, which
// offers the serial devices `present` for the port map; "确定" stores the choice and the changed
// lines of the port map together, "取消" stores nothing. When the choice cannot be stored, the user
// sees "参数保存失败!" over the settings dialog, which stays open with the choices made, and
// standard error gets why. A settings file that cannot be read shows the defaults, and standard
// error gets why.
void editLinkSettings(QWidget* owner, const std::vector<PresentDevice>& present);

}  // namespace glyphfeed
