#pragma once

#include "file_kind.h"

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace glyphfeed {

// What went wrong in finding or reading a font. The words for each are in font_failure_text.cpp.
enum class FontFault {
    // The file.
    CannotOpen,       // code: errno
    NotRegular,       // kind: what stands there instead
    ReadError,        // code: errno
    Changing,         // changed while it was read, as while a program still writes it
    FileTooLarge,     // larger than kLargestFontFile
    NotAFont,         // neither a .hex font nor one that FreeType reads
    NoGlyphs,         // read, but without a glyph of the library's characters
    // gzip.
    GzipInvalid,      // code: zlib's status; detail: zlib's own text, when it gives one
    GzipEndsEarly,
    GzipTooLarge,     // unpacks to more than kLargestUnpackedFont
    // A .hex line.
    HexNoColon,
    HexBadCodePoint,  // detail: the start of the text before the colon, escaped
    HexBeyondUnicode, // detail: the code point as written
    HexBitsNotHex,
    HexBitCount,      // code: the number of digits
    HexLineTooLong,   // detail: the start of the line, escaped
    // FreeType.
    FreeTypeStart,    // code: FreeType's error
    FreeTypeCannotRead,
    NoSixteenPixels,  // sizes: the bitmap sizes the font has
    CannotSetSize,
    NoUnicodeMap,
    UnknownCharset,   // detail: "REGISTRY-ENCODING"
    CannotDrawGlyph,  // detail: "U+XXXX"
    BrokenGlyph,      // detail: "U+XXXX"; the font gives a glyph without its bitmap
    // A font named by its family.
    FontconfigStart,
    NoSuchFamily,             // detail: the family
    FamilyWithoutSixteenPixels, // detail: the family; sizes: those its bitmap fonts come in
};

struct FontFailure {
    explicit FontFailure(FontFault what, int codeOrCount = 0, std::string text = {})
        : fault(what), code(codeOrCount), detail(std::move(text))
    {
    }

    FontFault fault;
    std::size_t line = 0;    // the .hex line, from 1; 0 for the file as a whole
    int code = 0;            // errno, FreeType's error code or a count, as the fault says
    std::string detail;
    std::vector<int> sizes;  // pixel sizes, smallest first
    FileKind kind = FileKind::Regular;
};

}  // namespace glyphfeed
