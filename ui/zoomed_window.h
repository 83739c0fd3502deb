#pragma once

#include <functional>

#include "window_zoom.h"

class QWidget;

namespace glyphfeed {

// The zoom keys anywhere in `window`: Ctrl+= (or Ctrl++), Ctrl+- and Ctrl+0 call `zoom` with the key.
void addZoomKeys(QWidget* window, std::function<void(ZoomKey)> zoom);

// Remembers `factor` for every window of the programs; when that fails, a box over `window` says why.
void rememberZoom(QWidget* window, int factor);

// The room `window` has: its screen's available area, and its frame (title bar and borders) as the
// desktop draws it, or before it is shown as the desktop draws its owner's; none when neither is known.
PixelSize availableArea(const QWidget& window);
PixelSize windowFrame(const QWidget& window);

// A shown window grown past its screen's edge moves back onto it.
void moveOntoScreen(QWidget& window);

}  // namespace glyphfeed
