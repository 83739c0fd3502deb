#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>

namespace mkfontlib {

constexpr int kGlyphHeight = 16;
constexpr int kMaxGlyphWidth = 32;

// One bitmap glyph 16 pixels high. Row r holds column c in bit (31 - c), so bit 31 is the leftmost
// pixel; `width` is the glyph's advance in pixels and may exceed 32 only for glyphs too wide for any slot.
struct Glyph {
    int width = 0;
    std::array<std::uint32_t, kGlyphHeight> rows{};
};

// The glyphs of a font by Unicode code point.
using Font = std::unordered_map<char32_t, Glyph>;

// Where a font file went wrong; line 0 stands for the file as a whole.
struct FontError {
    std::size_t line = 0;
    std::string message;
};

}  // namespace mkfontlib
