#pragma once

#include <QFont>

namespace glyphfeed {

// The dialogs' font: "宋体" (SimSun) 9 point, or the nearest Song-style CJK font installed; `scale`
// times that size for a dialog shown at a whole multiple of its own size.
QFont dialogFont(int scale = 1);

}  // namespace glyphfeed
