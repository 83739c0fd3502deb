#pragma once

#include <string>

#include "card_facts.h"

inline constexpr char kCardTypeName[] = "CardType";
inline constexpr char kCommPortName[] = "CommPort";
inline constexpr char kBaudRateName[] = "BaudRate";
inline constexpr char kCardNumberName[] = "Number";

// Reads the link settings of the current user, each missing or unreadable value at its default.
LinkSettings loadLinkSettings();
// Writes the four values; false when they could not be stored, with the file and the reason in `failure`.
bool storeLinkSettings(const LinkSettings& settings, std::string& failure);
