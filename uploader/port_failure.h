#pragma once

#include <string>

#include "font_link.h"
#include "link_settings.h"

// What a user who started fontpush from a terminal reads on standard error when the port cannot be
// opened: the device and the system's error text, and for a refused permission the group to join.
// When the link refused the settings themselves there is no device, and the settings are named instead.
std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings);
