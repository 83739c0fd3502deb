#pragma once

#include "result.h"
#include "settings_failure.h"

namespace glyphfeed {

// How many times its own size glyphpad shows its window, kept in the user's settings file.
inline constexpr int kSmallestZoom = 1;
inline constexpr int kLargestZoom = 4;
inline constexpr char kZoomKey[] = "GlyphEditor/Zoom";

// The factor stored last; kSmallestZoom when none is stored or it is no whole number, and a number
// beyond the range at the nearest end of it.
int loadZoomFactor();
// Stores `factor`; what went wrong when the settings file cannot be written.
Status<SettingsFailure> storeZoomFactor(int factor);

}  // namespace glyphfeed
