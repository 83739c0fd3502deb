#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace mkfontlib {

// More than any 16-pixel font unpacks to (all of WenQuanYi's 41,000 glyphs take 3.6 MB).
constexpr std::size_t kLargestUnpackedFont = 64u << 20;

// Whether the stream starts like a gzip file; leaves it at its start.
bool isGzip(std::istream& in);

// Unpacks a whole gzip stream into `contents`; false, with the reason in `error`, when it is not
// valid gzip data, ends early or unpacks to more than kLargestUnpackedFont bytes.
bool gunzip(std::istream& in, std::string& contents, std::string& error);

}  // namespace mkfontlib
