/*
 * Turns a FontFailure into the message the user reads. words picks one sentence per fault and
 * fills in what the failure carries: errno text, FreeType's text, a zlib status, a .hex detail or
 * a list of pixel sizes. fontFailureText puts the file name in front, with the .hex line number
 * when there is one. A failure about a family gets no file name, as no file was involved.
 */
#include "font_failure_text.h"

#include "freetype_errors.h"
#include "gzip_file.h"
#include "font_file.h"
#include "hex_font.h"

#include "system_error.h"

namespace glyphfeed {

namespace {

// Rounds down to whole mebibytes: 256u << 20 gives "256 MiB", and 300 KiB would give "0 MiB".
std::string mebibytes(std::size_t bytes) { return std::to_string(bytes >> 20) + " MiB"; }

// Joins the sizes with ", ", so {12, 14, 24} gives "12, 14, 24"; an empty list gives an empty
// string.
std::string pixelList(const std::vector<int>& sizes)
{
    std::string list;
    for (int size : sizes)
        list += (list.empty() ? "" : ", ") + std::to_string(size);
    return list;
}

// What is wrong, as it follows the file's name (or stands alone for a family).
std::string words(const FontFailure& failure)
{
    // Worked out for every fault, even those whose code is an errno or a count, but only the
    // FreeType cases put it in the message.
    const std::string freeType = freeTypeErrorText(failure.code);
    switch (failure.fault) {
    case FontFault::CannotOpen:
        return "无法打开: " + systemErrorText(failure.code);
    case FontFault::NotRegular:
        return std::string("是") + fileKindName(failure.kind) + ", 不是字体文件; mkfontlib 只读取普通文件";
    case FontFault::ReadError:
        return "读取出错: " + systemErrorText(failure.code);
    case FontFault::Changing:
        return "读取时文件在变化, 可能还在写入; 请等它写完后再试";
    case FontFault::FileTooLarge:
        return "大于 " + mebibytes(kLargestFontFile) + ", 不会是 16 像素的字体";
    case FontFault::NotAFont:
        return "不是能读取的字体; mkfontlib 读取 GNU Unifont .hex, BDF, PCF, TrueType 和 OpenType 字体, "
               "以及用 gzip 压缩的这些字体 (如 .pcf.gz)";
    case FontFault::NoGlyphs:
        return "字体中没有字库所需字符的字形";
    case FontFault::GzipInvalid:
        // zlib does not always give text of its own, so its numeric status stands in the message
        // instead.
        return "不是有效的 gzip 文件: " +
               (failure.detail.empty() ? "zlib 错误 " + std::to_string(failure.code) : failure.detail);
    case FontFault::GzipEndsEarly:
        return "gzip 数据不完整, 提前结束";
    case FontFault::GzipTooLarge:
        return "解压后大于 " + mebibytes(kLargestUnpackedFont) + ", 不会是 16 像素的字体";
    case FontFault::HexNoColon:
        return "应为 码位:点阵 (CODEPOINT:GLYPHBITS)";
    case FontFault::HexBadCodePoint:
        return failure.detail + " 不是十六进制的码位";
    case FontFault::HexBeyondUnicode:
        return "码位 " + failure.detail + " 超出了 U+10FFFF";
    case FontFault::HexBitsNotHex:
        return "点阵只能由十六进制数字组成";
    case FontFault::HexBitCount:
        return "点阵有 " + std::to_string(failure.code) +
               " 个十六进制数字; 16 像素高的字形有 32, 64, 96 或 128 个 (宽 8, 16, 24 或 32 像素)";
    case FontFault::HexLineTooLong:
        return "这一行超过 " + std::to_string(kLongestHexLine) + " 个字符; 开头是 " + failure.detail;
    case FontFault::FreeTypeStart:
        return "FreeType 无法启动: " + freeType;
    case FontFault::FreeTypeCannotRead:
        return "FreeType 无法读取: " + freeType;
    case FontFault::NoSixteenPixels:
        return "没有 16 像素高的点阵, 只有 " + pixelList(failure.sizes) + " 像素的; mkfontlib 需要 16 像素的点阵";
    case FontFault::CannotSetSize:
        return "FreeType 无法设为 16 像素: " + freeType;
    case FontFault::NoUnicodeMap:
        return "没有 Unicode 字符映射; mkfontlib 只读取能按 Unicode 查找字符的字体";
    case FontFault::UnknownCharset:
        return "字形按 " + failure.detail + " 编码; mkfontlib 读取按 ISO10646 (Unicode), ISO8859 或 GB2312.1980 编码的字体";
    case FontFault::CannotDrawGlyph:
        return "FreeType 无法绘制 " + failure.detail + " 的字形: " + freeType;
    case FontFault::BrokenGlyph:
        return "字体已损坏：" + failure.detail + " 的字形没有完整的点阵数据";
    case FontFault::FontconfigStart:
        return "fontconfig 无法启动";
    case FontFault::NoSuchFamily:
        return "没有安装字体族 '" + failure.detail + "' 的字体 (fc-list : family 列出已安装的字体族)";
    case FontFault::FamilyWithoutSixteenPixels:
        return "字体族 '" + failure.detail + "' 没有 16 像素的大小, 只有 " + pixelList(failure.sizes) + " 像素的";
    }
    // Reached only when the fault holds a value that is none of the enumerators, since each listed
    // case returns.
    return "出错";
}

// The three faults of looking a family up through fontconfig, which have no file to name.
bool isAboutAFamily(FontFault fault)
{
    return fault == FontFault::FontconfigStart || fault == FontFault::NoSuchFamily ||
           fault == FontFault::FamilyWithoutSixteenPixels;
}

}  // namespace

std::string fontFailureText(const std::string& file, const FontFailure& failure)
{
    if (isAboutAFamily(failure.fault))
        return words(failure);
    const std::string where = failure.line > 0 ? file + ":" + std::to_string(failure.line) : file;
    return where + ": " + words(failure);
}

}  // namespace glyphfeed
