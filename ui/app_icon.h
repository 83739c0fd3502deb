#pragma once

#include <QIcon>

namespace ui {

// The program's icon, which each program embeds as the resource ":/icon128.png".
QIcon applicationIcon();

}  // namespace ui
