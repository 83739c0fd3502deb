#pragma once

#include <optional>
#include <string>

#include "device_error.h"
#include "font_link.h"
#include "card_facts.h"

// What a user who started fontpush from a terminal reads on standard error when the port cannot be
// opened: the device and the system's error text, and for a refused permission who may open it and
// how to be allowed. When the link refused the settings themselves there is no device, and the
// settings are named instead.
std::string describeOpenFailure(const FontLink::OpenFailure& failure, const LinkSettings& settings,
                               const std::string& settingsFile);


// The group to join for the device when its members may open it (not the superuser's group), the
// usual serial group when the device could not be examined, none when only its owner may open it.
std::optional<std::string> joinableGroup(const std::optional<DeviceAccess>& access);

// The advice after a refused permission: the group to join when its members may open the device,
// otherwise that only the owner may and how a udev rule and the distribution's serial group let the
// user in. Without `access` (the device could not be examined), the usual group is named.
std::string permissionAdvice(const std::string& device, const std::optional<DeviceAccess>& access);
