#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "cardsim_status.h"
#include "font_link.h"

namespace glyphfeed {

// What the link's tests against the emulated card share, on Linux and on Windows under Wine.

// How long a test waits for the card's status to show what it sent.
inline constexpr std::chrono::seconds kStatusDeadline{3};
// A guard against hanging, far above what any exchange of these tests needs.
inline constexpr std::chrono::seconds kHangGuard{2};

// The parameters fontpush opens a link with (a CardA card numbered 0, a 128 × 32 display) on
// `port`, or on a device named directly.
LinkParameters uploadTo(LinkPort port, int readTimeoutMs = 1000, int rate = 57600);
LinkParameters uploadTo(std::string device, int readTimeoutMs = 1000, int rate = 57600);

// Block `index` of a font library's bytes.
FontBlock blockOf(const std::vector<std::uint8_t>& bytes, int index);

// A status whose counter has reached `value`, to wait for.
std::function<bool(const CardSimStatus&)> atLeast(const char* counter, long long value);

// How an exchange went, for a failed assertion's message.
std::string described(const ExchangeResult& result);

}  // namespace glyphfeed
