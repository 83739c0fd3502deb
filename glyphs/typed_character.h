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
    OutsideOwnSlots,    // it has bytes, but its slot would be another character's, or there is none
};

// What the editor makes of the text typed into its input: one character, its code page 936 bytes,
// and the slot of its glyph, or why it has none.
struct TypedCharacter {
    std::string text;                        // as typed, UTF-8
    std::optional<std::string> codePage936;  // none for no text, several characters, or no such bytes
    Result<GlyphSlot, NoGlyph> slot;
    // A double-byte character with a slot of its own that GB2312 lacks: a card's text input may not
    // offer it.
    bool beyondGb2312 = false;
};

TypedCharacter lookUpCharacter(std::string_view utf8);

}  // namespace glyphfeed
