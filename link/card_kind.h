#pragma once

#include <cstdint>

// The two card types; the value is the type code the settings store and open() take.
enum class CardKind : std::int16_t { CardA = 64, CardB = 80 };
