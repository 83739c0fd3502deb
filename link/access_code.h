#pragma once

#include <string_view>

// The 16 decimal digits the card requires in the closing command; a setting of the build.
std::string_view finalizeAccessCode();
