#include "freetype_font.h"

#include "glyph_slot.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_BITMAP_H

namespace glyphfeed {

namespace {

constexpr int kPixels = 16;

struct LibraryDeleter {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
using LibraryHandle = std::unique_ptr<FT_LibraryRec_, LibraryDeleter>;
using FaceHandle = std::unique_ptr<FT_FaceRec_, FaceDeleter>;

// A bitmap that FreeType allocated for us.
class OwnedBitmap {
public:
    explicit OwnedBitmap(FT_Library library) : library_(library) { FT_Bitmap_Init(&bitmap_); }
    ~OwnedBitmap() { FT_Bitmap_Done(library_, &bitmap_); }
    OwnedBitmap(const OwnedBitmap&) = delete;
    OwnedBitmap& operator=(const OwnedBitmap&) = delete;

    FT_Bitmap& get() { return bitmap_; }

private:
    FT_Library library_;
    FT_Bitmap bitmap_;
};

// No driver takes the data, or it is too short for any driver to look at it (empty data is a stream
// FreeType cannot open).
bool isNoFontOfFreeType(FT_Error error)
{
    switch (FT_ERROR_BASE(error)) {
    case FT_Err_Unknown_File_Format:
    case FT_Err_Cannot_Open_Stream:
    case FT_Err_Invalid_Stream_Operation:
    case FT_Err_Invalid_Stream_Read:
    case FT_Err_Invalid_Stream_Seek:
        return true;
    default:
        return false;
    }
}

int roundedPixels(FT_Pos value)
{
    return static_cast<int>((value + 32) >> 6);
}

// The bitmap size to use: the one of 16 pixels per em, else one whose lines are 16 rows high.
std::optional<int> sixteenPixelStrike(FT_Face face)
{
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (roundedPixels(face->available_sizes[i].y_ppem) == kPixels)
            return i;
    }
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        if (face->available_sizes[i].height == kPixels)
            return i;
    }
    return std::nullopt;
}

std::vector<int> strikeSizes(FT_Face face)
{
    std::vector<int> sizes;
    for (int i = 0; i < face->num_fixed_sizes; ++i)
        sizes.push_back(roundedPixels(face->available_sizes[i].y_ppem));
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

std::optional<FontFailure> chooseSize(FT_Face face, Font& font)
{
    FT_Error error = 0;
    if (const auto strike = sixteenPixelStrike(face)) {
        error = FT_Select_Size(face, *strike);
        font.drawing = Drawing::Bitmaps;
    } else if (FT_IS_SCALABLE(face)) {
        error = FT_Set_Pixel_Sizes(face, 0, kPixels);
        font.drawing = Drawing::Outlines;
    } else {
        FontFailure failure{FontFault::NoSixteenPixels};
        failure.sizes = strikeSizes(face);
        return failure;
    }
    if (error)
        return FontFailure(FontFault::CannotSetSize, error);
    // Lines of 16 rows fit the slot as the font sets them; taller ones (WenQuanYi's 18) cannot.
    const int ascent = roundedPixels(face->size->metrics.ascender);
    const int descent = -roundedPixels(face->size->metrics.descender);
    font.ascent = ascent + descent == kSlotRows ? ascent : kCellAscent;
    return std::nullopt;
}

enum class Numbering { Unicode, Gb2312, AsciiOnly };

std::string upper(const char* text)
{
    std::string result = text ? text : "";
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
    return result;
}

// How the font numbers its glyphs. X fonts (BDF, PCF) name their charset; others need a Unicode map.
Result<Numbering, FontFailure> chooseNumbering(FT_Face face)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0)
        return Numbering::Unicode;
    const char* charsetEncoding = nullptr;
    const char* charsetRegistry = nullptr;
    if (face->num_charmaps == 0 || FT_Get_BDF_Charset_ID(face, &charsetEncoding, &charsetRegistry) != 0)
        return FontFailure(FontFault::NoUnicodeMap);
    FT_Set_Charmap(face, face->charmaps[0]);
    const std::string registry = upper(charsetRegistry);
    if (registry.empty())
        return Numbering::Unicode;
    if (registry == "GB2312.1980")
        return Numbering::Gb2312;
    if (registry == "ISO8859" || registry.starts_with("ISO646"))
        return Numbering::AsciiOnly;
    return FontFailure(FontFault::UnknownCharset, 0, registry + "-" + upper(charsetEncoding));
}

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
}

// The bytes one row of a bitmap needs in its pixel mode; none for a mode FreeType does not convert.
std::optional<long> rowBytes(const FT_Bitmap& bitmap)
{
    const long width = bitmap.width;
    switch (bitmap.pixel_mode) {
    case FT_PIXEL_MODE_MONO:
        return (width + 7) / 8;
    case FT_PIXEL_MODE_GRAY2:
        return (width + 3) / 4;
    case FT_PIXEL_MODE_GRAY4:
        return (width + 1) / 2;
    case FT_PIXEL_MODE_GRAY:
    case FT_PIXEL_MODE_LCD:
    case FT_PIXEL_MODE_LCD_V:
        return width;
    case FT_PIXEL_MODE_BGRA:
        return 4 * width;
    default:
        return std::nullopt;
    }
}

// Whether the slot holds a bitmap that can be converted: a driver hands over a malformed glyph as
// it stands (a BDF glyph with a BBX line but no BITMAP has rows and no buffer).
bool isWholeBitmap(FT_GlyphSlot slot)
{
    const FT_Bitmap& bitmap = slot->bitmap;
    if (slot->format != FT_GLYPH_FORMAT_BITMAP)
        return false;
    const std::optional<long> needed = rowBytes(bitmap);
    if (!needed)
        return false;
    if (bitmap.rows == 0 || bitmap.width == 0)
        return true;
    return bitmap.buffer != nullptr && std::labs(static_cast<long>(bitmap.pitch)) >= *needed;
}

// The rendered glyph in the face's slot as a Glyph; lit where a grey bitmap is half dark or more.
bool takeGlyph(FT_Library library, FT_GlyphSlot slot, Glyph& glyph, FT_Error& error)
{
    OwnedBitmap bitmap(library);
    error = FT_Bitmap_Convert(library, &slot->bitmap, &bitmap.get(), 1);
    if (error)
        return false;
    const FT_Bitmap& gray = bitmap.get();
    glyph.advance = roundedPixels(slot->advance.x);
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(gray.width);
    glyph.rows.assign(gray.rows, 0);
    const unsigned columns = std::min<unsigned>(gray.width, kMaxBitmapWidth);
    for (unsigned r = 0; r < gray.rows; ++r) {
        const unsigned char* row = gray.buffer + static_cast<long>(r) * gray.pitch;
        for (unsigned c = 0; c < columns; ++c) {
            if (2 * row[c] >= gray.num_grays)
                glyph.rows[r] |= 1u << (kMaxBitmapWidth - 1 - c);
        }
    }
    return true;
}

class GlyphLoader {
public:
    GlyphLoader(FT_Library library, FT_Face face, Font& font) : library_(library), face_(face), font_(font) {}

    // Loads the glyph numbered `code` in the font as the glyph of `codePoint`; a glyph the font
    // lacks is no failure.
    std::optional<FontFailure> load(char32_t codePoint, std::optional<FT_ULong> code)
    {
        if (!code)
            return std::nullopt;
        const FT_UInt index = FT_Get_Char_Index(face_, *code);
        if (index == 0)
            return std::nullopt;
        FT_Error error = FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
        if (!error && !isWholeBitmap(face_->glyph))
            return FontFailure(FontFault::BrokenGlyph, 0, codePointName(codePoint));
        Glyph glyph;
        if (error || !takeGlyph(library_, face_->glyph, glyph, error))
            return FontFailure(FontFault::CannotDrawGlyph, error, codePointName(codePoint));
        font_.glyphs[codePoint] = std::move(glyph);
        return std::nullopt;
    }

private:
    FT_Library library_;
    FT_Face face_;
    Font& font_;
};

std::optional<FT_ULong> singleByteCode(Numbering numbering, int value)
{
    if (numbering == Numbering::Gb2312)
        return std::nullopt;
    return static_cast<FT_ULong>(value);
}

std::optional<FT_ULong> doubleByteCode(Numbering numbering, const DoubleByteCharacter& character)
{
    switch (numbering) {
    case Numbering::Unicode:
        return character.codePoint;
    case Numbering::Gb2312:
        // GB2312 numbers a character by its code page bytes without their high bits.
        return static_cast<FT_ULong>((character.lead & 0x7F) << 8 | (character.trail & 0x7F));
    case Numbering::AsciiOnly:
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace

bool freeTypeTakes(std::string_view data)
{
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0)
        return false;
    const LibraryHandle library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(data.data()), static_cast<FT_Long>(data.size()),
                           0, &rawFace) != 0)
        return false;
    FT_Done_Face(rawFace);
    return true;
}

Result<Font, FontFailure> readFreeTypeFont(std::string_view data, int faceIndex,
                                           const std::vector<DoubleByteCharacter>& doubleBytes)
{
    FT_Library rawLibrary = nullptr;
    if (const FT_Error initError = FT_Init_FreeType(&rawLibrary))
        return FontFailure(FontFault::FreeTypeStart, initError);
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    const FT_Error openError = FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(data.data()),
                                                  static_cast<FT_Long>(data.size()), faceIndex, &rawFace);
    if (isNoFontOfFreeType(openError))
        return FontFailure(FontFault::NotAFont);
    if (openError)
        return FontFailure(FontFault::FreeTypeCannotRead, openError);
    const FaceHandle face(rawFace);

    Font font;
    if (auto sizeFailure = chooseSize(face.get(), font))
        return *sizeFailure;
    const auto numbering = chooseNumbering(face.get());
    if (!numbering)
        return numbering.failure();
    GlyphLoader loader(library.get(), face.get(), font);
    for (int value = 0; value < kSingleByteLimit; ++value) {
        if (auto failure = loader.load(static_cast<char32_t>(value), singleByteCode(*numbering, value)))
            return *failure;
    }
    for (const DoubleByteCharacter& character : doubleBytes) {
        if (auto failure = loader.load(character.codePoint, doubleByteCode(*numbering, character)))
            return *failure;
    }
    return font;
}

}  // namespace glyphfeed
