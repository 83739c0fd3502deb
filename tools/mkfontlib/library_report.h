#pragma once

#include "font_by_name.h"
#include "font_library.h"
#include "glyph.h"

#include <string>
#include <vector>

namespace glyphfeed {

// A font as the summary names it: its file, its face when not the first, and how its glyphs were made.
std::string describeFont(const FontCandidate& file, const Font& font);

// What was written, from which font, what was left blank and what was moved, a line each.
std::string librarySummary(const std::string& output, const std::vector<std::string>& fonts, const LibraryTally& tally);

// One line for each set of characters a font for the cards must cover that the library does not
// cover whole, so that a wrong font is noticed; none when it covers both.
std::vector<std::string> coverageWarnings(const LibraryTally& tally);

// Why OUTPUT is refused when it is the font file `font` itself, under its name or another.
std::string outputIsAnInputText(const std::string& output, const std::string& font);

// Why OUTPUT is refused when it already holds a font (rather than a library).
std::string outputIsAFontText(const std::string& output);

// What stands after every failure: the old library, if any, is as it was.
extern const char* const kNoLibraryWritten;

}  // namespace glyphfeed
