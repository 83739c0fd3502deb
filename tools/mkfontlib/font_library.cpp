#include "font_library.h"

#include <string>

#include "glyph_slot.h"

namespace mkfontlib {

namespace {

enum class Fit { Missing, TooWide, Written };

// The glyph's row bits in a slot `slotWidth` dots wide, the leftmost dot in the top bit.
Fit fitGlyph(const Font& font, char32_t codePoint, int slotWidth, std::array<std::uint32_t, kGlyphHeight>& rows)
{
    const auto found = font.find(codePoint);
    if (found == font.end())
        return Fit::Missing;
    const Glyph& glyph = found->second;
    if (glyph.width > slotWidth)
        return Fit::TooWide;
    const int shift = (slotWidth - glyph.width) / 2;
    for (int r = 0; r < kGlyphHeight; ++r)
        rows[r] = (glyph.rows[r] >> shift) >> (kMaxGlyphWidth - slotWidth);
    return Fit::Written;
}

// The slot of the character with these code page 936 bytes, by the same rule glyphpad uses.
std::uint8_t* slotOf(std::vector<std::uint8_t>& library, const std::string& bytes)
{
    return &library[static_cast<std::size_t>(glyphSlot(bytes)->offset)];
}

void count(Fit fit, int& written, LibraryTally& tally)
{
    if (fit == Fit::Written)
        ++written;
    else if (fit == Fit::TooWide)
        ++tally.tooWide;
    else
        ++tally.missing;
}

}  // namespace

std::vector<std::uint8_t> buildFontLibrary(const Font& font, const std::vector<DoubleByteCharacter>& doubleBytes,
                                           LibraryTally& tally)
{
    std::vector<std::uint8_t> library(kLibrarySize, 0);
    std::array<std::uint32_t, kGlyphHeight> rows{};

    for (int value = 0; value < kSingleByteCount; ++value) {
        const Fit fit = fitGlyph(font, static_cast<char32_t>(value), 8, rows);
        if (fit == Fit::Written) {
            std::uint8_t* slot = slotOf(library, std::string(1, static_cast<char>(value)));
            for (int r = 0; r < kGlyphHeight; ++r)
                slot[r] = static_cast<std::uint8_t>(rows[r]);
        }
        count(fit, tally.singleByteWritten, tally);
    }

    for (const DoubleByteCharacter& character : doubleBytes) {
        const Fit fit = fitGlyph(font, character.codePoint, 16, rows);
        if (fit == Fit::Written) {
            std::uint8_t* slot =
                slotOf(library, {static_cast<char>(character.lead), static_cast<char>(character.trail)});
            for (int r = 0; r < kGlyphHeight; ++r) {
                slot[2 * r] = static_cast<std::uint8_t>(rows[r] >> 8);
                slot[2 * r + 1] = static_cast<std::uint8_t>(rows[r]);
            }
        }
        count(fit, tally.doubleByteWritten, tally);
    }
    return library;
}

}  // namespace mkfontlib
