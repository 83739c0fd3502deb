/*
 * Parses a BDF font line by line into a Font of 16-row glyphs, through one BdfReader that
 * readBdfFont makes for each call. The reader is a state machine over Section: Start, then Header,
 * which can pass to Properties and back, or to Glyph, then Bitmap, then back to Header at ENDCHAR,
 * until ENDFONT stops the reading. The font-wide box, advance and charset are kept across glyphs,
 * and the per-glyph fields are reset at each STARTCHAR. The first failure stores its line number
 * and message in the caller's FontError and ends the parse. Glyphs already put in the Font stay
 * there.
 */
#include "bdf_font.h"

#include "hex_digits.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mkfontlib {

namespace {

// Splits on spaces and tabs only and drops empty words, so "  A\tB " gives A and B, and a blank
// line gives no words. The views point into `line`, so `line` must outlive them.
std::vector<std::string_view> splitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t", pos);
        if (start == std::string_view::npos)
            break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos)
            end = line.size();
        words.push_back(line.substr(start, end - start));
        pos = end;
    }
    return words;
}

// Metrics and encodings of real fonts stay far below this; the bound keeps the arithmetic on them safe.
constexpr long kLargestNumber = 0x7FFFFFF;

// Accepts only a whole word made of an optional minus sign and decimal digits. So "12px", "+3" and
// "0x10" fail, and so does any value beyond plus or minus kLargestNumber.
bool parseInt(std::string_view text, long& value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= -kLargestNumber && value <= kLargestNumber;
}

// Strips one pair of surrounding double quotes and upper-cases the rest, so a quoted, lower-case
// iso10646 compares equal to ISO10646 in resolveCharset.
std::string unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        text = text.substr(1, text.size() - 2);
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
    return result;
}

// The four numbers of FONTBOUNDINGBOX or BBX in file order. yOffset is the bottom edge, since
// placeBox takes yOffset + height as the top.
struct Box {
    long width = 0;
    long height = 0;
    long xOffset = 0;
    long yOffset = 0;
};

enum class Section { Start, Header, Properties, Glyph, Bitmap, End };
// Says how ENCODING numbers map to code points. resolveCharset fixes it once, at the first
// STARTCHAR.
enum class Charset { Unicode, AsciiOnly, Gb2312 };

constexpr char32_t kLastCodePoint = 0x10FFFF;

class BdfReader {
public:
    BdfReader(const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error)
        : doubleBytes_(doubleBytes), font_(font), error_(error)
    {
    }

    // Reads until ENDFONT or the end of input, so lines after ENDFONT are never read. A trailing
    // CR is removed so that CRLF files parse. Blank lines are skipped except inside a bitmap,
    // where they reach readBitmapLine and fail as a bad row. This is why every other section can
    // index words[0] safely.
    bool read(std::istream& in)
    {
        std::string line;
        while (section_ != Section::End && std::getline(in, line)) {
            ++lineNumber_;
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            const auto words = splitWords(line);
            if (words.empty() && section_ != Section::Bitmap)
                continue;
            if (!readLine(words, line))
                return false;
        }
        // bad() reports a failed read. Plain end of file only ends the loop and is judged by the
        // section checks below.
        if (in.bad())
            return fail("read error");
        if (section_ == Section::Glyph || section_ == Section::Bitmap)
            return fail("the file ends inside glyph '" + glyphName_ + "'");
        if (section_ != Section::End)
            return fail("the file ends before ENDFONT");
        return true;
    }

private:
    // Records the current line and the message, and returns false so that callers can write return
    // fail(...).
    bool fail(std::string message)
    {
        error_ = {lineNumber_, std::move(message)};
        return false;
    }

    bool readLine(const std::vector<std::string_view>& words, const std::string& line)
    {
        switch (section_) {
        case Section::Start:
            if (words[0] != "STARTFONT")
                return fail("expected STARTFONT");
            section_ = Section::Header;
            return true;
        case Section::Header:
            return readHeaderLine(words);
        case Section::Properties:
            return readPropertyLine(words);
        case Section::Glyph:
            return readGlyphLine(words);
        case Section::Bitmap:
            return readBitmapLine(words, line);
        case Section::End:
            return true;
        }
        return true;
    }

    // Parses words 1 to count into values. Any words beyond count are ignored.
    bool readNumbers(const std::vector<std::string_view>& words, std::size_t count, long* values)
    {
        if (words.size() < count + 1)
            return fail(std::string(words[0]) + " needs " + std::to_string(count) + " numbers");
        for (std::size_t i = 0; i < count; ++i) {
            if (!parseInt(words[i + 1], values[i]))
                return fail("'" + std::string(words[i + 1]) + "' in " + std::string(words[0]) +
                            " is not a number or out of range");
        }
        return true;
    }

    // A zero width or height passes; only a negative size fails.
    bool readBox(const std::vector<std::string_view>& words, Box& box)
    {
        long values[4];
        if (!readNumbers(words, 4, values))
            return false;
        box = {values[0], values[1], values[2], values[3]};
        if (box.width < 0 || box.height < 0)
            return fail(std::string(words[0]) + " has a negative size");
        return true;
    }

    // Unknown keywords are ignored. DWIDTH here sets the default advance for glyphs that give
    // none. A repeated FONTBOUNDINGBOX replaces the earlier one, and its height must equal
    // kGlyphHeight.
    bool readHeaderLine(const std::vector<std::string_view>& words)
    {
        const std::string_view keyword = words[0];
        if (keyword == "FONTBOUNDINGBOX") {
            Box box;
            if (!readBox(words, box))
                return false;
            if (box.height != kGlyphHeight)
                return fail("the font's glyphs are " + std::to_string(box.height) +
                            " pixels high (FONTBOUNDINGBOX); mkfontlib needs glyphs 16 pixels high");
            fontBox_ = box;
        } else if (keyword == "DWIDTH") {
            long values[2];
            if (!readNumbers(words, 2, values))
                return false;
            fontAdvance_ = values[0];
        } else if (keyword == "STARTPROPERTIES") {
            section_ = Section::Properties;
        } else if (keyword == "STARTCHAR") {
            return startGlyph(words);
        } else if (keyword == "ENDFONT") {
            section_ = Section::End;
        }
        return true;
    }

    // Only the charset registry and encoding matter, and a property with no value is ignored.
    // registryLine_ is kept so that a charset error can point at the registry line.
    bool readPropertyLine(const std::vector<std::string_view>& words)
    {
        const std::string_view keyword = words[0];
        if (keyword == "ENDPROPERTIES") {
            section_ = Section::Header;
        } else if (keyword == "CHARSET_REGISTRY" && words.size() >= 2) {
            registry_ = unquoted(words[1]);
            registryLine_ = lineNumber_;
        } else if (keyword == "CHARSET_ENCODING" && words.size() >= 2) {
            encoding_ = unquoted(words[1]);
        }
        return true;
    }

    // Decided once, at the first STARTCHAR, so the properties only count if they come before the
    // glyphs. No registry, ISO10646, or ISO8859 with encoding 1 read codes as code points. Other
    // ISO8859 parts and ISO646 keep only the codes below 0x80.
    bool resolveCharset()
    {
        if (charset_)
            return true;
        if (registry_.empty() || registry_ == "ISO10646" || (registry_ == "ISO8859" && encoding_ == "1"))
            charset_ = Charset::Unicode;
        else if (registry_ == "ISO8859" || registry_.starts_with("ISO646"))
            charset_ = Charset::AsciiOnly;
        else if (registry_ == "GB2312.1980")
            charset_ = Charset::Gb2312;
        else {
            // Reports the error at the CHARSET_REGISTRY line, not at the STARTCHAR that set off
            // the check.
            lineNumber_ = registryLine_;
            return fail("the glyphs are encoded in " + registry_ + "-" + encoding_ +
                        "; mkfontlib reads fonts encoded in ISO10646 (Unicode), ISO8859 or GB2312.1980");
        }
        return true;
    }

    // Resets the per-glyph state. The advance starts from the font's DWIDTH, if there is one, and
    // the name is empty when STARTCHAR gives none.
    bool startGlyph(const std::vector<std::string_view>& words)
    {
        if (!fontBox_)
            return fail("STARTCHAR before FONTBOUNDINGBOX");
        if (!resolveCharset())
            return false;
        section_ = Section::Glyph;
        glyphName_ = words.size() >= 2 ? std::string(words[1]) : std::string();
        glyphEncoding_.reset();
        glyphAdvance_ = fontAdvance_;
        glyphBox_.reset();
        glyph_ = Glyph{};
        bitmapRows_ = 0;
        inkColumn_ = 0;
        topRow_ = 0;
        return true;
    }

    // ENCODING, DWIDTH and BBX can come in any order, but BBX must come before BITMAP. A repeated
    // keyword replaces the earlier one. STARTCHAR or ENDFONT here means the glyph was never
    // closed.
    bool readGlyphLine(const std::vector<std::string_view>& words)
    {
        const std::string_view keyword = words[0];
        if (keyword == "ENCODING") {
            long value;
            if (!readNumbers(words, 1, &value))
                return false;
            glyphEncoding_ = value;
        } else if (keyword == "DWIDTH") {
            long values[2];
            if (!readNumbers(words, 2, values))
                return false;
            glyphAdvance_ = values[0];
        } else if (keyword == "BBX") {
            Box box;
            if (!readBox(words, box))
                return false;
            return placeBox(box);
        } else if (keyword == "BITMAP") {
            if (!glyphBox_)
                return fail("BITMAP before BBX in glyph '" + glyphName_ + "'");
            section_ = Section::Bitmap;
        } else if (keyword == "ENDCHAR") {
            return finishGlyph();
        } else if (keyword == "STARTCHAR" || keyword == "ENDFONT") {
            return fail(std::string(keyword) + " inside glyph '" + glyphName_ + "' (ENDCHAR missing)");
        }
        return true;
    }

    // Puts the glyph's ink box into the font's 16-row box; ink left of the origin widens the glyph.
    bool placeBox(const Box& box)
    {
        // Example: a font box 16 high with yOffset -2 has its top at 14. A glyph with BBX 8 10 0 0
        // has its top at 10, so topRow_ = 14 - 10 = 4 and its rows fill rows 4 to 13. A glyph that
        // would reach above row 0 or below the 16th row fails.
        const long boxTop = fontBox_->yOffset + fontBox_->height;
        topRow_ = boxTop - (box.yOffset + box.height);
        if (topRow_ < 0 || topRow_ + box.height > kGlyphHeight)
            return fail("glyph '" + glyphName_ + "' is " + std::to_string(box.height) + " pixels high at " +
                        std::to_string(box.yOffset) + " and reaches outside the font's 16-pixel-high box");
        glyphBox_ = box;
        // Ink right of the origin starts that many columns in. Ink left of it starts at column 0,
        // and finishGlyph adds those columns to the width. For example, xOffset -1 gives
        // inkColumn_ 0 and leftOverhang_ 1.
        inkColumn_ = std::max(0L, box.xOffset);
        leftOverhang_ = std::max(0L, -box.xOffset);
        return true;
    }

    bool readBitmapLine(const std::vector<std::string_view>& words, const std::string& line)
    {
        if (!words.empty() && words[0] == "ENDCHAR")
            return finishGlyph();
        // More rows than the BBX height fail here instead of being written past the glyph.
        if (bitmapRows_ == glyphBox_->height)
            return fail("expected ENDCHAR after the " + std::to_string(glyphBox_->height) + " rows of glyph '" +
                        glyphName_ + "'");
        const std::string_view digits = words.empty() ? std::string_view() : words[0];
        // Each row is the width rounded up to whole bytes, written in hex. For example, width 9
        // needs (9 + 7) / 8 * 2 = 4 digits. Longer rows pass, and only the first `width` bits are
        // read.
        const std::size_t needed = static_cast<std::size_t>((glyphBox_->width + 7) / 8 * 2);
        const bool allHex = std::all_of(digits.begin(), digits.end(), [](char c) { return hexValue(c) >= 0; });
        if (words.size() != 1 || !allHex || digits.size() < needed)
            return fail("bitmap row '" + line + "' of glyph '" + glyphName_ + "' is not " + std::to_string(needed) +
                        " hex digits");
        // The index stays within the 16 rows because placeBox checked topRow_ + height and the row
        // count stops at height.
        std::uint32_t& row = glyph_.rows[topRow_ + bitmapRows_];
        for (long i = 0; i < glyphBox_->width; ++i) {
            // Bit i sits in hex digit i / 4, most significant bit first: i = 5 reads digit 1 with
            // mask 8 >> 1 = 4. Column 0 maps to bit kMaxGlyphWidth - 1 of the row word, and ink in
            // columns from kMaxGlyphWidth on is dropped.
            const bool lit = hexValue(digits[i / 4]) & (8 >> (i % 4));
            const long column = inkColumn_ + i;
            if (lit && column < kMaxGlyphWidth)
                row |= 1u << (kMaxGlyphWidth - 1 - column);
        }
        ++bitmapRows_;
        return true;
    }

    // Reached from ENDCHAR in the Glyph or the Bitmap section. A glyph that had no BITMAP keeps an
    // empty bitmap and skips the row count.
    bool finishGlyph()
    {
        if (glyphBox_ && bitmapRows_ != glyphBox_->height && section_ == Section::Bitmap)
            return fail("glyph '" + glyphName_ + "' has " + std::to_string(bitmapRows_) + " bitmap rows; its BBX says " +
                        std::to_string(glyphBox_->height));
        section_ = Section::Header;
        // The width is the larger of the advance and the ink's right edge, plus the left overhang,
        // capped at kMaxGlyphWidth + 1. DWIDTH 8 with BBX 9 16 0 0 gives max(8, 9) + 0 = 9. DWIDTH
        // 8 with BBX 8 16 -1 0 gives max(8, 7) + 1 = 9. With no DWIDTH anywhere, the font box
        // width is the advance.
        const long advance = glyphAdvance_ ? *glyphAdvance_ : fontBox_->width;
        const long inkRight = glyphBox_ ? glyphBox_->xOffset + glyphBox_->width : 0;
        glyph_.width = static_cast<int>(std::min(std::max(advance, inkRight) + leftOverhang_, kMaxGlyphWidth + 1L));
        // A glyph without a usable code point is dropped, and a later glyph for the same code
        // point overwrites an earlier one.
        if (const auto codePoint = codePointOfGlyph())
            font_[*codePoint] = glyph_;
        return true;
    }

    std::optional<char32_t> codePointOfGlyph() const
    {
        // charset_ is already set when this runs, because startGlyph resolved it before any glyph
        // could finish. A negative or missing ENCODING yields none.
        if (!glyphEncoding_ || *glyphEncoding_ < 0)
            return std::nullopt;
        const long code = *glyphEncoding_;
        switch (*charset_) {
        case Charset::Unicode:
            if (code <= static_cast<long>(kLastCodePoint))
                return static_cast<char32_t>(code);
            return std::nullopt;
        case Charset::AsciiOnly:
            if (code < 0x80)
                return static_cast<char32_t>(code);
            return std::nullopt;
        case Charset::Gb2312: {
            // GB2312 codes run from 0x2121 to 0x7E7E; the code page's bytes have the high bit set.
            const long high = code >> 8;
            const long low = code & 0xFF;
            if (high < 0x21 || high > 0x7E || low < 0x21 || low > 0x7E)
                return std::nullopt;
            const auto found = std::find_if(doubleBytes_.begin(), doubleBytes_.end(), [&](const DoubleByteCharacter& c) {
                return c.lead == (high | 0x80) && c.trail == (low | 0x80);
            });
            if (found == doubleBytes_.end())
                return std::nullopt;
            return found->codePoint;
        }
        }
        return std::nullopt;
    }

    const std::vector<DoubleByteCharacter>& doubleBytes_;
    Font& font_;
    FontError& error_;
    // Number of the line being read, counted from 1 and including skipped lines. fail reports it.
    std::size_t lineNumber_ = 0;
    Section section_ = Section::Start;

    // Font-wide state, set in the header and properties and kept across glyphs.
    std::optional<Box> fontBox_;
    std::optional<long> fontAdvance_;
    std::string registry_;
    std::string encoding_;
    std::size_t registryLine_ = 0;
    std::optional<Charset> charset_;

    // Per-glyph state, set from STARTCHAR on.
    std::string glyphName_;
    std::optional<long> glyphEncoding_;
    std::optional<long> glyphAdvance_;
    std::optional<Box> glyphBox_;
    Glyph glyph_;
    // How many rows of the current BITMAP have been read so far.
    long bitmapRows_ = 0;
    long inkColumn_ = 0;
    long leftOverhang_ = 0;
    // The font row that receives the glyph's first bitmap row, set by placeBox.
    long topRow_ = 0;
};

}  // namespace

// Makes a fresh reader for each call, so calls share no state. The reader writes into the caller's
// font and error.
bool readBdfFont(std::istream& in, const std::vector<DoubleByteCharacter>& doubleBytes, Font& font, FontError& error)
{
    return BdfReader(doubleBytes, font, error).read(in);
}

}  // namespace mkfontlib
