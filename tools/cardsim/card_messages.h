#pragma once

#include <string>

#include "line_failure.h"

namespace glyphfeed {

// The words cardsim prints, each written once.

// "无法打开伪终端 (posix_openpt): No such device"
std::string describe(const LineFailure& failure);

// The line that tells whoever started cardsim that the card answers on `device`; the harnesses
// read the device after kReadyPrefix.
inline constexpr char kReadyPrefix[] = "cardsim 已就绪: ";
std::string readyLine(const std::string& device);

}  // namespace glyphfeed
