#pragma once

#include <QFont>

namespace glyphfeed {

// The dialogs' font: "宋体" (SimSun) 9 point, or the nearest Song-style CJK font installed, at the
// desktop's font resolution (12 pixels at 96 dpi); `scale` times that size for a dialog shown at a
// whole multiple of its own size.
QFont dialogFont(int scale = 1);
// How many times its size at 96 dpi the dialog font is at 1× on this desktop.
double dialogFontScale();
// The dialog font as at 96 dpi, whose metrics make the dialog units at any resolution.
QFont dialogFontAt96Dpi();

}  // namespace glyphfeed
