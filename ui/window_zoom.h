#pragma once

namespace glyphfeed {

// How large a window is shown, without a toolkit: every window of the programs is shown a whole
// number of times its own size, the factor the user chose last, as far as the screen holds it.

struct PixelSize {
    int width;
    int height;
};

// The largest zoom factor from 1 up to `wanted` at which a window fits on the screen's `available`
// area: its client area, `client` at 1×, grows with the factor; its `frame` (title bar and borders)
// does not. 1 when not even that fits.
int fittingZoom(int wanted, PixelSize client, PixelSize frame, PixelSize available);

enum class ZoomKey {
    Larger,    // Ctrl+= (or Ctrl++)
    Smaller,   // Ctrl+-
    OwnSize,   // Ctrl+0
};

// The factor a zoom key asks for in a window shown `shown` times its size: a step up or down within
// kSmallestZoom to kLargestZoom, or its own size.
int zoomAfter(ZoomKey key, int shown);

// The dialog font's size in pixels at 1× on a screen of `logicalDpi` dots per inch: 12 at the 96 dpi
// the dialogs were laid out for, and in proportion at any other, as the desktop's text is.
int dialogFontPixels(double logicalDpi);

}  // namespace glyphfeed
