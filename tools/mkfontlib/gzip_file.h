#pragma once

#include "font_failure.h"
#include "result.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace glyphfeed {

// More than any 16-pixel font unpacks to (all of WenQuanYi's 41,000 glyphs take 3.6 MB).
constexpr std::size_t kLargestUnpackedFont = 64u << 20;

// Whether the data starts like a gzip file.
bool isGzip(std::string_view data);

// Unpacks a whole gzip file, of one member or several; fails when it is not valid gzip data, ends
// early or unpacks to more than kLargestUnpackedFont bytes.
Result<std::string, FontFailure> gunzip(std::string_view data);

}  // namespace glyphfeed
