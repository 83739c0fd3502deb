/*
 * Counts down from the wanted factor until the scaled client area plus the fixed frame fits both
 * available dimensions.
 */
#include "window_zoom.h"

namespace glyphfeed {

int fittingZoom(int wanted, PixelSize client, PixelSize frame, PixelSize available)
{
    int factor = wanted;
    while (factor > 1 && (client.width * factor + frame.width > available.width ||
                          client.height * factor + frame.height > available.height))
        --factor;
    // A wanted factor of 0 or less skips the loop and still yields 1.
    return factor < 1 ? 1 : factor;
}

}  // namespace glyphfeed
