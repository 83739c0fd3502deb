#pragma once

#include <optional>
#include <string>

#include "system_error.h"

namespace glyphfeed {

// Each system's half of systemErrorText(), in system_error_posix.cpp and system_error_win.cpp: what
// one of its codes means, and the words of a code it has no meaning for.
std::optional<ErrorMeaning> errorMeaningOf(int code);
std::string unknownSystemErrorText(int code);

}  // namespace glyphfeed
