#pragma once

#include <string>

// How many times its own size glyphpad shows its window, kept in the user's settings file.
inline constexpr int kSmallestZoom = 1;
inline constexpr int kLargestZoom = 4;
inline constexpr char kZoomKey[] = "GlyphEditor/Zoom";

// The factor stored last; kSmallestZoom when none is stored or it is no whole number, and a number
// beyond the range at the nearest end of it.
int loadZoomFactor();
// Stores `factor`; false when the settings file cannot be written. `settingsFile` names the file either way.
bool storeZoomFactor(int factor, std::string& settingsFile);
