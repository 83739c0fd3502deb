#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "glyph_slot.h"
#include "result.h"

namespace glyphfeed {

// Why typed text has no glyph of its own in the library.
enum class NoGlyph {
    Empty,
    SeveralCharacters,
    NotInCodePage936,   // the character has no code page 936 bytes at all
    OutsideOwnSlots,    // it has bytes, but outside GB2312 and ASCII, so its slot is another's or none
};

// What the editor makes of the text typed into its input: one character, its code page 936 bytes,
// and the slot of its glyph, or why it has none.
struct TypedCharacter {
    std::string text;                        // as typed, UTF-8
    std::optional<std::string> codePage936;  // none for no text, several characters, or no such bytes
    Result<GlyphSlot, NoGlyph> slot;
};

TypedCharacter lookUpCharacter(std::string_view utf8);

}  // namespace glyphfeed
