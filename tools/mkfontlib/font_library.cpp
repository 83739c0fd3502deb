/*
 * Builds the library image. buildFontLibrary zero-fills kLibrarySize bytes, then goes through the
 * single-byte values, then doubleBytes, then extension. For each character, fit takes the glyph
 * from the first font that has one fitting the slot, places it into one shared SlotRows buffer and
 * counts the outcome in a LibraryTally. The placed rows are then copied into the slot that
 * glyphSlot gives for the character's code page 936 bytes. Extension characters are counted in a
 * separate tally, so that the figures for the other characters stay the same.
 */
#include "font_library.h"

#include "glyph_placement.h"
#include "glyph_slot.h"
#include "library_geometry.h"

#include <string>

namespace glyphfeed {

namespace {

// The slot of the character with these code page 936 bytes, by the same rule glyphpad uses.
std::uint8_t* slotOf(std::vector<std::uint8_t>& library, const std::string& bytes)
{
    // Takes glyphSlot's result as it stands, so the bytes must name a character that has a slot.
    return &library[static_cast<std::size_t>(glyphSlot(bytes)->offset)];
}

void writeDoubleByte(std::vector<std::uint8_t>& library, const DoubleByteCharacter& character, const SlotRows& rows)
{
    // The two bytes go in code page order, lead byte first, then trail byte.
    std::uint8_t* slot = slotOf(library, {static_cast<char>(character.lead), static_cast<char>(character.trail)});
    for (std::size_t r = 0; r < kSlotRows; ++r) {
        // Each 16-dot row is stored as two bytes, high byte first: the row 0x8001 becomes 0x80
        // then 0x01, which makes a slot 2 * kSlotRows bytes long.
        slot[2 * r] = static_cast<std::uint8_t>(rows[r] >> 8);
        slot[2 * r + 1] = static_cast<std::uint8_t>(rows[r]);
    }
}

// Places the character's glyph from the first font where it fits into `rows`, counting what became
// of it; true when it is to be written.
bool fit(const std::vector<const Font*>& fonts, char32_t codePoint, int slotWidth, SlotRows& rows, int& written,
         LibraryTally& tally)
{
    // Set when some font has the glyph but it is too large, so the character is counted as
    // tooLarge rather than missing.
    bool tooLarge = false;
    for (std::size_t index = 0; index < fonts.size(); ++index) {
        const Font& font = *fonts[index];
        const auto found = font.glyphs.find(codePoint);
        if (found == font.glyphs.end())
            continue;
        const Placement placement = placeGlyph(found->second, font.ascent, slotWidth, rows);
        // A glyph too large in an earlier font leaves the character to the next font in the list.
        if (placement == Placement::TooLarge) {
            tooLarge = true;
            continue;
        }
        if (placement == Placement::Moved)
            ++tally.moved;
        // written is the caller's own counter; fromFont is counted by the font's position in the
        // list.
        ++written;
        ++tally.fromFont[index];
        return true;
    }
    // Counted once per character, however many fonts were tried.
    ++(tooLarge ? tally.tooLarge : tally.missing);
    return false;
}

}  // namespace

bool isPrintableAscii(int value) { return value >= 0x20 && value <= 0x7E; }

bool isGb2312Hanzi(const DoubleByteCharacter& character)
{
    // Lead bytes 0xB0 to 0xF7 are 72 rows of 94 trail bytes (0xA1 to 0xFE), 6768 in all; row 0xD7
    // stops at 0xF9, dropping 5, which gives the 6763 of kGb2312Hanzi.
    return character.lead >= 0xB0 && character.lead <= 0xF7 && character.trail >= 0xA1 &&
           (character.lead != 0xD7 ? character.trail <= 0xFE : character.trail <= 0xF9);
}

std::vector<std::uint8_t> buildFontLibrary(const std::vector<const Font*>& fonts,
                                           const std::vector<DoubleByteCharacter>& doubleBytes,
                                           const std::vector<DoubleByteCharacter>& extension, LibraryTally& tally)
{
    // Resets the per-font counts to one zero for each font given.
    tally.fromFont.assign(fonts.size(), 0);
    std::vector<std::uint8_t> library(kLibrarySize, 0);
    SlotRows rows{};

    // Single-byte glyphs are placed 8 dots wide and take one byte per row.
    for (int value = 0; value < kSingleByteLimit; ++value) {
        if (!fit(fonts, static_cast<char32_t>(value), 8, rows, tally.singleByteWritten, tally))
            continue;
        // The bool adds 1 for a printable ASCII value and 0 otherwise.
        tally.printableAsciiWritten += isPrintableAscii(value);
        std::uint8_t* slot = slotOf(library, std::string(1, static_cast<char>(value)));
        for (std::size_t r = 0; r < kSlotRows; ++r)
            slot[r] = static_cast<std::uint8_t>(rows[r]);
    }

    for (const DoubleByteCharacter& character : doubleBytes) {
        if (!fit(fonts, character.codePoint, 16, rows, tally.doubleByteWritten, tally))
            continue;
        tally.hanziWritten += isGb2312Hanzi(character);
        writeDoubleByte(library, character, rows);
    }

    // Counted apart, so that the figures of the characters every card has stay as they are.
    LibraryTally beyond;
    // The figures in beyond are used only for extensionLeft; extensionWritten is still counted in
    // the caller's tally.
    beyond.fromFont.assign(fonts.size(), 0);
    for (const DoubleByteCharacter& character : extension) {
        if (fit(fonts, character.codePoint, 16, rows, tally.extensionWritten, beyond))
            writeDoubleByte(library, character, rows);
    }
    // A character is left over when no font has a glyph for it, or every glyph found was too
    // large.
    tally.extensionLeft = beyond.missing + beyond.tooLarge;
    return library;
}

}  // namespace glyphfeed
