/*
 * Classifies the typed text as empty, several characters, not encodable in code page 936, without
 * a slot of its own, or a character with a glyph slot. For a two-byte slot, it also records
 * whether the character lies outside GB2312.
 */
#include "typed_character.h"

#include "code_page_936.h"

namespace glyphfeed {

namespace {

std::size_t codePointCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char byte : utf8)
        count += (static_cast<unsigned char>(byte) & 0xC0) != 0x80;   // every byte but a continuation byte starts a code point
    return count;
}

}  // namespace

TypedCharacter lookUpCharacter(std::string_view utf8)
{
    TypedCharacter typed{std::string(utf8), std::nullopt, NoGlyph::Empty};
    const std::size_t characters = codePointCount(utf8);
    // Empty input keeps the initial NoGlyph::Empty.
    if (characters == 0)
        return typed;
    if (characters > 1) {
        typed.slot = NoGlyph::SeveralCharacters;
        return typed;
    }
    // The GB bytes are kept even when no slot follows, so characterLine can still show its code.
    typed.codePage936 = toCodePage936(utf8);
    if (!typed.codePage936) {
        typed.slot = NoGlyph::NotInCodePage936;
        return typed;
    }
    const std::string& bytes = *typed.codePage936;
    if (const std::optional<GlyphSlot> slot = glyphSlot(bytes)) {
        typed.slot = *slot;
        // Only two-bytes-per-row slots are checked against GB2312, and single-byte slots never
        // count as beyond it.
        typed.beyondGb2312 = slot->bytesPerRow == 2 &&
                             !isGb2312(static_cast<unsigned char>(bytes[0]), static_cast<unsigned char>(bytes[1]));
    } else {
        typed.slot = NoGlyph::OutsideOwnSlots;
    }
    return typed;
}

}  // namespace glyphfeed
