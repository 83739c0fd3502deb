#pragma once

#include <QFont>

namespace ui {

// The dialogs' font: "宋体" (SimSun) 9 point, or the nearest Song-style CJK font installed.
QFont dialogFont();

}  // namespace ui
