#pragma once

namespace glyphfeed {

struct PixelSize {
    int width;
    int height;
};

// The largest zoom factor from 1 up to `wanted` at which a window fits on the screen's `available`
// area: its client area, `client` at 1×, grows with the factor; its `frame` (title bar and borders)
// does not. 1 when not even that fits.
int fittingZoom(int wanted, PixelSize client, PixelSize frame, PixelSize available);

}  // namespace glyphfeed
