#include "freetype_font.h"

#include "freetype_errors.h"
#include "glyph_slot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <memory>
#include <optional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BDF_H
#include FT_BITMAP_H

namespace mkfontlib {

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

std::string strikeList(FT_Face face)
{
    std::string list;
    for (int i = 0; i < face->num_fixed_sizes; ++i) {
        const FT_Bitmap_Size& size = face->available_sizes[i];
        list += (i > 0 ? ", " : "") + std::to_string(roundedPixels(size.y_ppem)) + " pixels (lines of " +
                std::to_string(size.height) + ")";
    }
    return list;
}

bool chooseSize(FT_Face face, Font& font, std::string& message)
{
    FT_Error error = 0;
    if (const auto strike = sixteenPixelStrike(face)) {
        error = FT_Select_Size(face, *strike);
        font.drawing = "16-pixel bitmaps";
    } else if (FT_IS_SCALABLE(face)) {
        error = FT_Set_Pixel_Sizes(face, 0, kPixels);
        font.drawing = "outlines drawn at 16 pixels";
    } else {
        message = "has no bitmaps 16 pixels high, only " + strikeList(face) + "; mkfontlib needs a 16-pixel size";
        return false;
    }
    if (error) {
        message = "FreeType cannot set the 16-pixel size: " + freeTypeErrorText(error);
        return false;
    }
    // Lines of 16 rows fit the slot as the font sets them; taller ones (WenQuanYi's 18) cannot.
    const int ascent = roundedPixels(face->size->metrics.ascender);
    const int descent = -roundedPixels(face->size->metrics.descender);
    font.ascent = ascent + descent == kSlotRows ? ascent : kCellAscent;
    return true;
}

enum class Numbering { Unicode, Gb2312, AsciiOnly };

std::string upper(const char* text)
{
    std::string result = text ? text : "";
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
    return result;
}

// How the font numbers its glyphs. X fonts (BDF, PCF) name their charset; others need a Unicode map.
bool chooseNumbering(FT_Face face, Numbering& numbering, std::string& message)
{
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) == 0) {
        numbering = Numbering::Unicode;
        return true;
    }
    const char* charsetEncoding = nullptr;
    const char* charsetRegistry = nullptr;
    if (face->num_charmaps == 0 || FT_Get_BDF_Charset_ID(face, &charsetEncoding, &charsetRegistry) != 0) {
        message = "has no Unicode character map; mkfontlib reads fonts whose characters it can look up by Unicode";
        return false;
    }
    FT_Set_Charmap(face, face->charmaps[0]);
    const std::string registry = upper(charsetRegistry);
    if (registry.empty()) {
        numbering = Numbering::Unicode;
    } else if (registry == "GB2312.1980") {
        numbering = Numbering::Gb2312;
    } else if (registry == "ISO8859" || registry.starts_with("ISO646")) {
        numbering = Numbering::AsciiOnly;
    } else {
        message = "the glyphs are encoded in " + registry + "-" + upper(charsetEncoding) +
                  "; mkfontlib reads fonts encoded in ISO10646 (Unicode), ISO8859 or GB2312.1980";
        return false;
    }
    return true;
}

std::string codePointName(char32_t codePoint)
{
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(codePoint));
    return name;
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
    GlyphLoader(FT_Library library, FT_Face face, Font& font, FontError& error)
        : library_(library), face_(face), font_(font), error_(error)
    {
    }

    // Loads the glyph numbered `code` in the font as the glyph of `codePoint`; a glyph the font
    // lacks is no error.
    bool load(char32_t codePoint, std::optional<FT_ULong> code)
    {
        if (!code)
            return true;
        const FT_UInt index = FT_Get_Char_Index(face_, *code);
        if (index == 0)
            return true;
        FT_Error error = FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO);
        Glyph glyph;
        if (error || !takeGlyph(library_, face_->glyph, glyph, error)) {
            error_ = {0, "FreeType cannot draw the glyph of " + codePointName(codePoint) + ": " + freeTypeErrorText(error)};
            return false;
        }
        font_.glyphs[codePoint] = std::move(glyph);
        return true;
    }

private:
    FT_Library library_;
    FT_Face face_;
    Font& font_;
    FontError& error_;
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

FreeTypeRead readFreeTypeFont(const FontSource& source, int faceIndex, const std::vector<DoubleByteCharacter>& doubleBytes,
                              Font& font, FontError& error)
{
    FT_Library rawLibrary = nullptr;
    if (const FT_Error initError = FT_Init_FreeType(&rawLibrary)) {
        error = {0, "FreeType does not start: " + freeTypeErrorText(initError)};
        return FreeTypeRead::Failed;
    }
    const LibraryHandle library(rawLibrary);

    FT_Face rawFace = nullptr;
    const FT_Error openError =
        source.unpacked
            ? FT_New_Memory_Face(library.get(), reinterpret_cast<const FT_Byte*>(source.unpacked->data()),
                                 static_cast<FT_Long>(source.unpacked->size()), faceIndex, &rawFace)
            : FT_New_Face(library.get(), source.path.c_str(), faceIndex, &rawFace);
    // FreeType refuses an empty file as a stream it cannot open; it is no font of its kind either.
    if (FT_ERROR_BASE(openError) == FT_Err_Unknown_File_Format || FT_ERROR_BASE(openError) == FT_Err_Cannot_Open_Stream)
        return FreeTypeRead::NotAFont;
    if (openError) {
        error = {0, "FreeType cannot read it: " + freeTypeErrorText(openError)};
        return FreeTypeRead::Failed;
    }
    const FaceHandle face(rawFace);

    Numbering numbering = Numbering::Unicode;
    std::string message;
    if (!chooseSize(face.get(), font, message) || !chooseNumbering(face.get(), numbering, message)) {
        error = {0, message};
        return FreeTypeRead::Failed;
    }
    GlyphLoader loader(library.get(), face.get(), font, error);
    for (int value = 0; value < kSingleByteLimit; ++value) {
        if (!loader.load(static_cast<char32_t>(value), singleByteCode(numbering, value)))
            return FreeTypeRead::Failed;
    }
    for (const DoubleByteCharacter& character : doubleBytes) {
        if (!loader.load(character.codePoint, doubleByteCode(numbering, character)))
            return FreeTypeRead::Failed;
    }
    return FreeTypeRead::Read;
}

}  // namespace mkfontlib
