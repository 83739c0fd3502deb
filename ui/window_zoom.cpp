/*
 * Zoom arithmetic: a factor fitted to the screen, the step a zoom key asks for, and the dialog
 * font scaled to the screen's dpi.
 */
#include "window_zoom.h"

#include <algorithm>
#include <cmath>

#include "user_settings.h"

namespace glyphfeed {

int fittingZoom(int wanted, PixelSize client, PixelSize frame, PixelSize available)
{
    int factor = wanted;
    // Example: client 400×300, frame 10×30, screen 1280×1000, wanted 4: at 4 the window is 1610
    // wide, too much; at 3 it is 1210×930 and fits.
    while (factor > 1 && (client.width * factor + frame.width > available.width ||
                          client.height * factor + frame.height > available.height))
        --factor;
    return factor < 1 ? 1 : factor;
}

int zoomAfter(ZoomKey key, int shown)
{
    switch (key) {
    case ZoomKey::Larger:
        return std::min(shown + 1, kLargestZoom);
    case ZoomKey::Smaller:
        return std::max(shown - 1, kSmallestZoom);
    case ZoomKey::OwnSize:
        break;
    }
    return kSmallestZoom;
}

int dialogFontPixels(double logicalDpi)
{
    constexpr int kPixelsAt96Dpi = 12;
    // This also catches zero, negative and NaN readings.
    if (!(logicalDpi > 0))
        return kPixelsAt96Dpi;
    return std::max(1, static_cast<int>(std::lround(kPixelsAt96Dpi * logicalDpi / 96.0)));
}

}  // namespace glyphfeed
